#pragma once
// Behaviour families whose members differ only in their values: each member
// is the family's base built with its own row of a table.
namespace rm {

template <class Family, const auto& Row>
class WithRow : public Family {
public:
    WithRow() : Family(Row) {}
};

}  // namespace rm
