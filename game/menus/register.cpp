/*
 * Binds the menu behaviours to the names the type registry knows them by, one line a type, each
 * name spelled exactly as its class.
 */
#include "game/menus/chooser_view.h"
#include "game/menus/leaderboard.h"
#include "game/menus/level_page_dots.h"
#include "game/menus/level_selection.h"
#include "game/menus/loading_spinner.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_camera_drift.h"
#include "game/menus/menu_companions.h"
#include "game/menus/name_entry.h"
#include "game/menus/option_controls.h"
#include "game/menus/options_panel.h"
#include "game/menus/portrait_layout.h"
#include "game/menus/record_views.h"
#include "game/menus/selection_scene.h"
#include "game/menus/vehicle_colours.h"
#include "game/register.h"

namespace rm {

// The strings are independent of the C++ names: renaming a class does not change its string, and
// whatever looks the type up by that string relies on it staying the same. A new menu behaviour
// needs its header included above and a line here.
void RegisterMenuTypes(TypeRegistry& r) {
    r.Register<MainMenu>("MainMenu");
    r.Register<MainMenu1>("MainMenu1");
    r.Register<MenuCamera>("MenuCamera");
    r.Register<MenuCameraDrift>("MenuCameraDrift");
    // The lower-case spelling is the class's own, and the string has to keep it.
    r.Register<levelselection>("levelselection");
    r.Register<LevelPageDots>("LevelPageDots");
    r.Register<SelectionScene>("SelectionScene");
    r.Register<ChooserView>("ChooserView");
    r.Register<PortraitLayout>("PortraitLayout");
    r.Register<textfield>("textfield");
    r.Register<Ranking_list>("Ranking_list");
    r.Register<BOARD>("BOARD");
    r.Register<LevelRecordLabels>("LevelRecordLabels");
    r.Register<StarTotal>("StarTotal");
    r.Register<BoardPanel>("BoardPanel");
    r.Register<loadingrota>("loadingrota");
    r.Register<ColorPicker>("ColorPicker");
    r.Register<ColorLoader>("ColorLoader");
    r.Register<OptionsPanel>("OptionsPanel");
    r.Register<OptionSlider>("OptionSlider");
    r.Register<OptionChooser>("OptionChooser");
}

}  // namespace rm
