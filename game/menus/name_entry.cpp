/*
 * Takes the player's name from an input field, either on the way into play or over a result
 * dialog. Play and Keep share one gate, TakeName: a typed name is stored in the settings and
 * flagged on the game manager, and then Play loads the gameplay scene while Keep hides the form.
 * An empty field reddens the prompt and the form stays up.
 */
#include "game/menus/name_entry.h"

#include "game/levelrun/scene_steps.h"
#include "game/menus/scene_indices.h"
#include "game/state/app_constants.h"
#include "game/state/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/hud/hud_text.h"
#include "platform/hud/input_field.h"

namespace rm {

bool textfield::TakeName() {
    SceneObject* field = name.get();
    InputField* input = field ? field->GetComponent<InputField>() : nullptr;
    if (input && !input->text.empty()) {
        engine().settings().SetString(AppConstants::USER_NAME, input->text);
        steps::SetActive(okbutton, false);
        GameManager::Instance().playername = true;
        return true;
    }
    ColourPrompt(true);
    // Queues the method that turns the prompt black again; the string matches the op name given in
    // Describe, so rename the two together.
    Invoke("wait", kPromptShown);
    return false;
}

void textfield::Play() {
    if (TakeName()) engine().scenes().LoadScene(scene_index::kGameplay);
}

void textfield::Keep() {
    if (TakeName()) gameObject().SetActive(false);
}

void textfield::Skip() { gameObject().SetActive(false); }

void textfield::wait() { ColourPrompt(false); }

void textfield::menu() { engine().scenes().LoadScene(scene_index::kMainMenu); }

void textfield::ColourPrompt(bool red) {
    SceneObject* prompt = text1.get();
    if (auto* label = prompt ? prompt->GetComponent<HudText>() : nullptr)
        label->SetColor(red ? Color::Red() : Color::Black());
}

void textfield::Describe(TypeInfo<textfield>& t) {
    t.field("name", &textfield::name)
        .field("okbutton", &textfield::okbutton)
        .field("text1", &textfield::text1)
        .op("Play", &textfield::Play)
        .op("wait", &textfield::wait)
        .op("menu", &textfield::menu)
        .op("Keep", &textfield::Keep)
        .op("Skip", &textfield::Skip);
}

}  // namespace rm
