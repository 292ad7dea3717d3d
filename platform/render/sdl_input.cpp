/*
 * Turns SDL events into presses, moves and releases on the HUD, and into quit, focus and resize
 * calls. Poll drains SDL's queue into Handle, which sends keys, pad buttons and stick movement by
 * name to NamesDown and NameUp, and mouse and touch presses to Down and Up with a position.
 * holders_ counts the inputs holding each name, so several can share one. swallowed_ remembers
 * pointers whose press the interceptor kept, so that their release stays away from the HUD too.
 * Both are cleared, along with the stick state, when the focus or a pad is lost.
 */
#include "platform/render/sdl_input.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/hud/hud_space.h"

namespace rm {

namespace {

constexpr std::string_view kUp[] = {"up"};
constexpr std::string_view kDown[] = {"down"};
constexpr std::string_view kLeft[] = {"left"};
constexpr std::string_view kRight[] = {"right"};
constexpr std::string_view kBoost[] = {"boost"};
constexpr std::string_view kBrake[] = {"brake"};
constexpr std::string_view kPause[] = {"pause", "back"};
constexpr std::string_view kConfirm[] = {"confirm"};
constexpr std::string_view kBrakeOrBack[] = {"brake", "back"};
constexpr std::string_view kQuit[] = {"quit"};
constexpr std::string_view kOptions[] = {"options"};
constexpr std::string_view kColour[] = {"colour"};

// The span points at the constexpr arrays above, which live as long as the program; holders_ keeps
// views of these names after the lookup has returned.
struct KeyBinding {
    SDL_Scancode key;
    std::span<const std::string_view> names;
};
// Rows may share a name list, as W and the up arrow do, but the lookup stops at the first row for
// a key, so a second row for the same key would have no effect.
constexpr KeyBinding kKeys[] = {
    {SDL_SCANCODE_UP, kUp},        {SDL_SCANCODE_W, kUp},          {SDL_SCANCODE_DOWN, kDown},
    {SDL_SCANCODE_S, kDown},       {SDL_SCANCODE_LEFT, kLeft},     {SDL_SCANCODE_A, kLeft},
    {SDL_SCANCODE_RIGHT, kRight},  {SDL_SCANCODE_D, kRight},       {SDL_SCANCODE_LSHIFT, kBoost},
    {SDL_SCANCODE_RSHIFT, kBoost}, {SDL_SCANCODE_SPACE, kBrake},   {SDL_SCANCODE_ESCAPE, kPause},
    {SDL_SCANCODE_AC_BACK, kPause}, {SDL_SCANCODE_RETURN, kConfirm}, {SDL_SCANCODE_KP_ENTER, kConfirm},
    {SDL_SCANCODE_Q, kQuit},       {SDL_SCANCODE_O, kOptions},    {SDL_SCANCODE_C, kColour},
};

struct PadBinding {
    SDL_GameControllerButton button;
    std::span<const std::string_view> names;
};
constexpr PadBinding kPad[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kUp},       {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kLeft},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRight},
    {SDL_CONTROLLER_BUTTON_X, kBoost},          {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kBoost},
    {SDL_CONTROLLER_BUTTON_START, kPause},      {SDL_CONTROLLER_BUTTON_BACK, kPause},
    {SDL_CONTROLLER_BUTTON_A, kConfirm},        {SDL_CONTROLLER_BUTTON_B, kBrakeOrBack},
    {SDL_CONTROLLER_BUTTON_Y, kOptions},        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kColour},
};

// Sticks and triggers press a name past a threshold and let go below a lower one.
constexpr float kPressAt = 0.5f, kReleaseAt = 0.35f;

// Marks a free slot in swallowed_; it must differ from real pointer ids, and kMousePointer already
// takes -1.
constexpr long long kNoPointer = -2;

}  // namespace

std::span<const std::string_view> KeyBindingNames(SDL_Scancode key) {
    for (const KeyBinding& b : kKeys)
        if (b.key == key) return b.names;
    return {};
}

std::span<const std::string_view> PadBindingNames(SDL_GameControllerButton button) {
    for (const PadBinding& b : kPad)
        if (b.button == button) return b.names;
    return {};
}

SdlInput::SdlInput(Engine& engine) : engine_(engine) {
    // The array starts as zeros, which do not count as free slots, so without this fill Down could
    // not record a swallowed press.
    swallowed_.fill(kNoPointer);
    // Touches arrive as touches; SDL must not also turn them into mouse
    // clicks, nor clicks into touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlInput::~SdlInput() = default;

void SdlInput::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    hud_.DropHidden();
    // Text input is switched once the queue is empty and only on a change, so a field that gains
    // and loses the focus within one Poll causes no SDL call.
    const bool typing = hud_.typing();
    if (typing != textInput_) {
        textInput_ = typing;
        if (typing) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
}

int SdlInput::NameDown(std::string_view name) {
    Holder* free = nullptr;
    // The search goes on past the first free slot because the name may still be held in a later
    // one; stopping early would give it two holders.
    for (Holder& h : holders_) {
        if (h.count > 0 && h.name == name) {
            ++h.count;
            return h.buttons;
        }
        if (h.count == 0 && !free) free = &h;
    }
    // The tables and axes use twelve different names, fewer than the sixteen slots, so this is
    // reached only if more names are added; such a press would be dropped.
    if (!free) return 0;
    *free = Holder{name, 1, 0};
    // Without a scene the name is still counted, so its release finds a holder, but no button is
    // pressed.
    if (Scene* s = engine_.scene()) free->buttons = hud_.KeyDown(*s, name);
    return free->buttons;
}

void SdlInput::NamesDown(std::span<const std::string_view> names) {
    if (names.empty()) return;
    bool kept = false;
    // The interceptor is called before kept is tested, so it hears both "pause" and "back" from
    // Esc even if it keeps the first. Keeping one name withholds them all.
    if (interceptKey_)
        for (std::string_view name : names) kept = interceptKey_(name) || kept;
    if (kept) return;
    for (std::string_view name : names) NameDown(name);
}

void SdlInput::NameUp(std::string_view name) {
    for (Holder& h : holders_) {
        if (h.count > 0 && h.name == name) {
            // With W and the up arrow both down the count is 2; letting go of one leaves 1, and
            // only the second release reaches the HUD.
            if (--h.count == 0) hud_.KeyUp(name);
            return;
        }
    }
}

void SdlInput::LetGoOfEverything() {
    hud_.ReleaseAll();
    // With the counts at zero, a release that arrives later for a key held until now finds no
    // holder and does nothing.
    for (Holder& h : holders_) h.count = 0;
    axisState_.fill(0);
    swallowed_.fill(kNoPointer);
}

void SdlInput::Down(long long pointer, Vec2 pixel, Vec2 area) {
    const Vec2 hud = ScreenToHud(pixel, area);
    if (intercept_ && intercept_(hud)) {
        for (long long& s : swallowed_)
            if (s == kNoPointer) { s = pointer; break; }
        return;
    }
    if (Scene* s = engine_.scene()) hud_.PointerDown(*s, pointer, hud);
}

void SdlInput::Up(long long pointer, Vec2 pixel, Vec2 area) {
    // Checked before the scene, so the slot is freed even when no scene is there to take the
    // release.
    for (long long& s : swallowed_)
        if (s == pointer) {
            s = kNoPointer;
            return;   // the other half of a tap an overlay took
        }
    if (Scene* s = engine_.scene()) hud_.PointerUp(*s, pointer, ScreenToHud(pixel, area));
}

// Turns an analogue position into one held name per axis, with state as 1, 0 or -1. For the left
// stick's x, 0.6 presses "right", falling to 0.4 keeps it, and 0.3 lets go, so a stick trembling
// near one threshold does not press repeatedly.
void SdlInput::Axis(int axis, float v) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    auto& state = axisState_[static_cast<std::size_t>(axis)];
    std::string_view negative, positive;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: negative = "left"; positive = "right"; break;
        case SDL_CONTROLLER_AXIS_LEFTY: negative = "up"; positive = "down"; break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: positive = "up"; break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: positive = "brake"; break;
        default: return;
    }
    signed char next = state;
    if (v >= kPressAt) next = 1;
    else if (v <= -kPressAt) next = -1;
    else if (std::fabs(v) < kReleaseAt) next = 0;
    if (next == state) return;
    // The old name is let go before the new one is pressed, so a stick flicked from 0.9 to -0.9
    // between two events never holds "left" and "right" together.
    if (state == 1 && !positive.empty()) NameUp(positive);
    if (state == -1 && !negative.empty()) NameUp(negative);
    // A trigger has no negative name, so a negative reading counts as rest.
    if (next == 1 && positive.empty()) next = 0;
    if (next == -1 && negative.empty()) next = 0;
    if (next == 1) NamesDown({&positive, 1});
    if (next == -1) NamesDown({&negative, 1});
    state = next;
}

void SdlInput::KeyDown(const SDL_KeyboardEvent& k) {
    // Tested before the typing branch, so Ctrl+Q also works while an input field has the focus.
    if (k.keysym.scancode == SDL_SCANCODE_Q && (k.keysym.mod & KMOD_CTRL)) {
        engine_.Quit(true);
        return;
    }
    if (hud_.typing()) {
        switch (k.keysym.scancode) {
            case SDL_SCANCODE_BACKSPACE: hud_.Backspace(); return;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER: hud_.Submit(); return;
            case SDL_SCANCODE_ESCAPE:
            case SDL_SCANCODE_AC_BACK: hud_.Blur(); return;
            default: return;   // letters go in as text, not as bindings
        }
    }
    // A repeat would raise the holder's count with no release to match, leaving the name held. The
    // test sits below the typing branch so that a held Backspace keeps deleting.
    if (k.repeat) return;
    NamesDown(KeyBindingNames(k.keysym.scancode));
}

void SdlInput::FocusLost() {
    LetGoOfEverything();
    engine_.LoseFocus();
}

void SdlInput::Handle(const SDL_Event& e) {
    const Vec2 window(static_cast<float>(windowSize_.x), static_cast<float>(windowSize_.y));
    switch (e.type) {
        case SDL_QUIT: engine_.Quit(true); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) FocusLost();
            // The close button quits at once, whatever SDL makes of the last window closing.
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine_.Quit(true);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && onResize_) onResize_();
            break;
        case SDL_APP_WILLENTERBACKGROUND: FocusLost(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Down(kMousePointer, {e.button.x, e.button.y}, window);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Up(kMousePointer, {e.button.x, e.button.y}, window);
            break;
        case SDL_MOUSEMOTION:
            // Motion counts as a drag only while the left button is down; plain hovering is
            // ignored.
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                hud_.PointerMove(kMousePointer, ScreenToHud({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, window));
            break;
        case SDL_FINGERMOTION:
            hud_.PointerMove(static_cast<long long>(e.tfinger.fingerId),
                             ScreenToHud({e.tfinger.x * window.x, e.tfinger.y * window.y}, window));
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions as fractions of the window: (0.5, 0.25) in a 1280 by 720
            // window becomes (640, 180), the same units as the mouse.
            Down(static_cast<long long>(e.tfinger.fingerId), {e.tfinger.x * window.x, e.tfinger.y * window.y}, window);
            break;
        case SDL_FINGERUP:
            Up(static_cast<long long>(e.tfinger.fingerId), {e.tfinger.x * window.x, e.tfinger.y * window.y}, window);
            break;
        case SDL_KEYDOWN: KeyDown(e.key); break;
        case SDL_KEYUP:
            if (!e.key.repeat)
                for (std::string_view name : KeyBindingNames(e.key.keysym.scancode)) NameUp(name);
            break;
        case SDL_TEXTINPUT: hud_.TypeText(e.text.text); break;
        // SDL sends button and axis events only for opened controllers. Here which is a device
        // index, while on removal it is an instance id, hence the different lookup below.
        case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
            // A pad that is gone sends no releases, so everything is let go, including names held
            // by keys.
            LetGoOfEverything();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            NamesDown(PadBindingNames(static_cast<SDL_GameControllerButton>(e.cbutton.button)));
            break;
        case SDL_CONTROLLERBUTTONUP:
            for (std::string_view name : PadBindingNames(static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                NameUp(name);
            break;
        // Division by 32767 makes full travel about 1; half travel, 16384, just reaches the press
        // threshold of 0.5.
        case SDL_CONTROLLERAXISMOTION: Axis(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f); break;
        default: break;
    }
}

}  // namespace rm
