#pragma once
// Two small companions of the menus: MainMenu1, a button target that loads a
// scene by name or quits, and MenuCamera, which switches its camera off in a
// garage scene.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/registry.h"

namespace rm {

class MainMenu1 : public Behaviour {
public:
    ObjectRef Loading;   // the loading overlay
    // The scene a button's LoadLevel opens: buttons pass numbers only, so the
    // name is authored here.
    std::string sceneName;

    void LoadLevel(const std::string& name);
    void LoadLevel() { LoadLevel(sceneName); }
    void Exit();

    static void Describe(TypeInfo<MainMenu1>& t);
};

class MenuCamera : public Behaviour {
public:
    void Start() override;
    static void Describe(TypeInfo<MenuCamera>&) {}
};

}  // namespace rm
