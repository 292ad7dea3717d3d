#pragma once
// Every HUD item in one include: text meshes and labels, images and clipped
// sprites, sprite animations, input fields, canvases, buttons.
#include "platform/hud/button.h"
#include "platform/hud/canvas.h"
#include "platform/hud/hud_image.h"
#include "platform/hud/hud_text.h"
#include "platform/hud/input_field.h"
#include "platform/hud/sprite_animation.h"
