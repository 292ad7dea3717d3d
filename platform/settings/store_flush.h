#pragma once
// The store's files outlive the page only once handed to the browser's
// storage: a web page keeps its folder in memory and copies it into
// IndexedDB. Called after each frame's commit; on the desktop the commit has
// already reached the disk and this does nothing.

namespace rm {

void FlushStoreAfterCommit();

}  // namespace rm
