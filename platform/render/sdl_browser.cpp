#include "platform/render/sdl_browser.h"

#include <cstdio>
#include <string>
#include <utility>

#include <SDL2/SDL.h>

#include "platform/core/printable.h"

namespace rm {

SdlBrowser::SdlBrowser(Recorder record) : record_(std::move(record)) {}

bool SdlBrowser::OpenWebAddress(std::string_view address) {
    const std::string a(address);
    // SDL reports success even without a browser helper, so a zero here
    // only means the request was handed over; a failure is not recorded as
    // an address that was opened.
    if (SDL_OpenURL(a.c_str()) != 0) {
        std::fprintf(stderr, "browser: the system could not open %s: %s\n", Quoted(a).c_str(), SDL_GetError());
        return false;
    }
    if (record_) record_(address);
    return true;
}

}  // namespace rm
