#pragma once
// Bullet's small allocations come from recycled blocks: its broadphase frees
// and allocates tree nodes as bodies start and stop moving, and a steady step
// must not go to malloc for that. Installed once, before the first Bullet
// object; blocks are kept for reuse, never handed back.

namespace rm {

void UseBulletBlockPool();

}  // namespace rm
