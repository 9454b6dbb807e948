/*
 * Serves as the scene's hub: gathers input for other components, switches the HUD panels and
 * writes messages and read-outs. Awake prepares adverts, player data and panels; Start then sets
 * the cursor and the debug labels. Each Update publishes the on-screen buttons and reads the
 * movement and look axes. Buttons and key queries meet at the key code's name, so a caller need
 * not know whether a finger or a keyboard answered. Panel state lives in the panels' own toggles,
 * and the methods that open or close a panel often set the time scale or the cursor along with it.
 */
#include "game/manager/Manager.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "game/manager/Notifications.h"
#include "game/manager/PlayerData.h"
#include "game/player/PlayerController.h"
#include "localisation/Translation.h"
#include "localisation/TranslationData.h"
#include "platform/ads/AdsService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/display/Display.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/TouchBindings.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/scenes/SceneManager.h"
#include "platform/scripting/ActionList.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/Toggle.h"

using platform::CursorLockMode;
using platform::GameObject;
using platform::KeyCode;
using platform::Ref;

namespace {

/// The GUI toggle on a panel object, looked up at every use as the panels are scene content.
platform::Toggle& ToggleOf(const Ref<GameObject>& panel) {
    GameObject& object = *panel;
    platform::Toggle* toggle = object.GetComponent<platform::Toggle>();
    // Reports a missing toggle with the object's path, which tells a scene author which panel is
    // misconfigured.
    if (toggle == nullptr) throw platform::NullReferenceError("The object \"" + object.Path() + "\" has no Toggle");
    return *toggle;
}

// InitDebug shows and hides the parent rather than the label, so whatever sits beside the text
// goes with it. A label at the scene root has no parent and counts as an error.
GameObject& ParentObjectOf(const Ref<platform::MeshText>& label) {
    GameObject& object = label->gameObject();
    GameObject* parent = object.ParentObject();
    if (parent == nullptr) throw platform::NullReferenceError("The object \"" + object.Path() + "\" has no parent");
    return *parent;
}

// Sets lock and visibility as a pair. Callers that may lock the cursor add mobileControl to the
// condition, so touch play keeps it free.
void SetCursorFree(bool free) {
    platform::Cursor::setLockState(free ? CursorLockMode::None : CursorLockMode::Locked);
    platform::Cursor::setVisible(free);
}

/// The current language's text of `text`, read from Translation at the moment of writing.
std::string Translate(const std::string& text) {
    Translation& translation = Singleton<Translation>::Instance();
    return TranslationData::GetTranslationText(translation.translationData.get(), text, translation.language);
}

std::string DeviceReadOut() {
    const platform::DeviceInfo& d = platform::SystemInfo::device();
    return platform::Application::productName() + " : " + platform::Application::version() + " , " + d.deviceType +
           " ," + d.deviceName + " , " + d.processor + " ," + d.graphicsDeviceName + " , " +
           std::to_string(d.systemMemoryMB) + " , " + d.operatingSystem;
}

// Shared by the held, pressed and released queries, which differ only in the two functions they
// pass. The key is asked first, and an on-screen button of the same name answers only when the key
// did not. A key code without a name cannot have a button, so it ends as false.
template <class Ask, class AskButton>
bool TestBinding(KeyCode key, Ask ask, AskButton askButton) {
    if (ask(key)) return true;
    std::string_view name = platform::KeyCodeName(key);
    return !name.empty() && askButton(name);
}

/// The on-screen buttons in on-screen order: the key each one stands for and its English label.
/// keyEscape has none: nothing in the game reads it.
struct TouchButton {
    // Points to the binding field instead of copying its value, so a key rebound at run time is
    // picked up at the next refresh.
    KeyCode Manager::*key;
    const char* label;
};
// The position here is also the index into touchLabels_ and the cached keys, so reordering the
// rows moves keys and labels together. A static_assert in RefreshTouchLabels ties the length to
// the key array.
constexpr std::array<TouchButton, 7> kTouchButtons = {{
    {&Manager::keyAttack, "Attack"},
    {&Manager::keyJump, "Jump"},
    {&Manager::keyRun, "Run"},
    {&Manager::keyInteract, "Use"},
    {&Manager::keyCrough, "Crouch"},
    {&Manager::keyDropItem, "Drop"},
    {&Manager::keyHideItem, "Hide"},
}};

}  // namespace

void Manager::Awake() {
    InitAds();
    // Must come before InitUI, whose UpdateDaysLeft reads the day count through playerData.
    InitReference();
    InitUI();
}

void Manager::Start() {
    InitControlSettings();
    InitDebug();
}

void Manager::Update() {
    // First, so the on-screen controls stay up even when the HUD below is misconfigured.
    PublishTouchBindings();
    UpdateInputData();
}

void Manager::PublishTouchBindings() {
    platform::TouchBindings& touch = platform::Engine::Current().input().touchBindings();
    // The list is rebuilt from empty each frame, so the early return below leaves no buttons over
    // from the frame before.
    touch.Clear();
    // The controls are up only in play: over the pause, settings and death panels they would
    // take the taps meant for those panels' own buttons.
    const platform::Toggle* inGame = uIInGame ? uIInGame->GetComponent<platform::Toggle>() : nullptr;
    // With no in-game panel or no toggle on it, the game counts as in play; only a toggle that is
    // off hides the controls.
    touch.mobileControl = mobileControl && !isDeath && (inGame == nullptr || inGame->isOn());
    if (!touch.mobileControl) return;
    RefreshTouchLabels();
    // Each button is held as the on-screen button named after its key code, which GetKey reads
    // alongside the key itself; an unbound key has no button.
    for (std::size_t i = 0; i < touchLabelSource_.keys.size(); ++i)
        if (std::string_view name = platform::KeyCodeName(touchLabelSource_.keys[i]); !name.empty())
            touch.Add(name, touchLabels_[i]);
}

void Manager::RefreshTouchLabels() {
    static_assert(kTouchButtons.size() == std::tuple_size_v<decltype(TouchLabelSource::keys)>);
    // Gathers everything the labels depend on: keys, translation manager, language, table and row
    // count. Comparing that with the record of the last build lets most frames return without
    // translating anything, while a rebound key or a new language rebuilds the texts at once.
    TouchLabelSource source;
    for (std::size_t i = 0; i < kTouchButtons.size(); ++i) source.keys[i] = this->*kTouchButtons[i].key;
    // The labels are in the player's language; without a translation manager they stay English
    // rather than take the controls down.
    if (Singleton<Translation>::HasReference()) {
        const Translation& translation = Singleton<Translation>::Instance();
        source.translation = &translation;
        source.language = translation.language;
        source.table = translation.translationData.get();
        // The row count catches a table that was filled in place, where its address stays the
        // same.
        source.tableRows = source.table ? source.table->localeData.size() : 0;
    }
    if (touchLabelsValid_ && source == touchLabelSource_) return;
    // A failed translation leaves the labels marked stale, so the next frame tries again.
    touchLabelsValid_ = false;
    // An unbound key keeps the old text in its slot, which is not shown because
    // PublishTouchBindings adds no button for it. Binding the key later changes the source and
    // triggers a rebuild.
    for (std::size_t i = 0; i < kTouchButtons.size(); ++i)
        if (!platform::KeyCodeName(source.keys[i]).empty())
            touchLabels_[i] = source.translation ? Translate(kTouchButtons[i].label) : kTouchButtons[i].label;
    touchLabelSource_ = source;
    touchLabelsValid_ = true;
}

void Manager::InitAds() { platform::AdsService::Initialize(); }

void Manager::InitReference() { playerData = &Singleton<PlayerData>::Instance(); }

void Manager::InitUI() {
    ToggleOf(uIInGame).setIsOn(true);
    UpdateDaysLeft();
    // This flag also gates PauseGame and ShowTutorUI, so neither opens over the start screen.
    player->canMove = !showStartUI;
    uIStart->SetActive(showStartUI);
}

void Manager::InitControlSettings() {
    SetCursorFree(mobileControl);
    panelMobileControl->SetActive(mobileControl);
    panelPCButtonInfo->SetActive(!mobileControl);
}

void Manager::UpdateInputData() {
    using platform::Input;
    movementInput = {Input::GetAxis(platform::Axis::Horizontal), Input::GetAxis(platform::Axis::Vertical)};
    if (mobileControl)
        lookInput = {Input::GetAxis(platform::Axis::TouchX), Input::GetAxis(platform::Axis::TouchY)};
    else
        lookInput = {Input::GetAxis(platform::Axis::MouseX), Input::GetAxis(platform::Axis::MouseY)};
}

bool Manager::GetKey(KeyCode key) {
    return TestBinding(key, platform::Input::GetKey, [](std::string_view n) { return platform::Input::GetButton(n); });
}

bool Manager::GetKeyDown(KeyCode key) {
    return TestBinding(key, platform::Input::GetKeyDown,
                       [](std::string_view n) { return platform::Input::GetButtonDown(n); });
}

bool Manager::GetKeyUp(KeyCode key) {
    return TestBinding(key, platform::Input::GetKeyUp,
                       [](std::string_view n) { return platform::Input::GetButtonUp(n); });
}

// HUD states ---------------------------------------------------------------------------------

void Manager::ShowTutorUI() {
    if (isDeath || !player->canMove) return;
    platform::Toggle& tutorial = ToggleOf(uITutorial);
    // The panel's own toggle is the only record of the state: a call opens a closed panel and
    // closes an open one. Time stands still while it is open.
    bool opening = !tutorial.isOn();
    platform::Time::setTimeScale(opening ? 0.0f : 1.0f);
    tutorial.setIsOn(opening);
    ToggleOf(uIInGame).setIsOn(!opening);
    SetCursorFree(mobileControl || opening);
}

void Manager::PauseGame() {
    // The guard applies to leaving the pause as well as to entering it.
    if (isDeath || !player->canMove) return;
    platform::Toggle& pause = ToggleOf(uIPause);
    bool pausing = !pause.isOn();
    // The panel that is left goes off before the one that is entered comes on.
    if (pausing) {
        platform::Time::setTimeScale(0.0f);
        ToggleOf(uIInGame).setIsOn(false);
        pause.setIsOn(true);
    } else {
        platform::Time::setTimeScale(1.0f);
        pause.setIsOn(false);
        ToggleOf(uIInGame).setIsOn(true);
    }
    SetCursorFree(mobileControl || pausing);
}

void Manager::PlayerDeath(bool state) {
    // Only a death costs a day; PlayerDeath(false) just clears the panel and the flag. The count
    // drops before the label is written, so dying with 3 days left shows 2.
    if (state) --playerData->dayLeft;
    UpdateDaysLeft();
    ToggleOf(uIDeath).setIsOn(state);
    SetCursorFree(mobileControl || state);
    isDeath = state;
}

void Manager::ShowUIEnd() {
    ToggleOf(uIEnd).setIsOn(true);
    SetCursorFree(true);
}

void Manager::Respawn() {
    // Cleared first, so the list and the player's own respawn already find the player alive. The
    // death panel and the cursor are not touched here; PlayerDeath(false) handles those.
    isDeath = false;
    actRespawn->Run();
    player->Respawn();
}

void Manager::ShowStartUI(bool state) {
    player->canMove = !state;
    uIStart->SetActive(state);
}

void Manager::ShowIngameUI() { ToggleOf(uIInGame).setIsOn(true); }

void Manager::UIFadeIn() { panelFadeIn->SetActive(true); }
void Manager::UIFadeOut() { panelFadeOut->SetActive(true); }
void Manager::UIFadeInAndOut() { panelFadeInAndOut->SetActive(true); }

// The parameter has the opposite sense to SetCursorFree, hence the negation. Under mobile control
// a request to lock leaves the cursor free.
void Manager::SetMouseState(bool lockState) { SetCursorFree(!lockState || mobileControl); }

void Manager::SetResolution(int val) {
    // Outside mobile control the call does nothing. The argument is the wanted width, and the
    // height keeps the current aspect, rounded down: 1280 on a 1920 x 1080 screen gives 1280 *
    // 1080 / 1920 = 720.
    if (!mobileControl) return;
    int width = platform::Screen::width();
    // A screen that reports no width yet gives no aspect to keep.
    if (width <= 0) return;
    // 64-bit product: val x height overflows an int for large requests.
    long long height = static_cast<long long>(val) * platform::Screen::height() / width;
    platform::Screen::SetResolution(val, static_cast<int>(height), true);
}

void Manager::SetFramerate(int val) { platform::Application::setTargetFrameRate(val); }

void Manager::Restart() { platform::SceneManager::LoadScene(platform::SceneManager::GetActiveSceneIndex()); }

// HUD messages and read-outs -----------------------------------------------------------------

void Manager::ShowNotification(const std::string& str, const std::string& title) {
    // Both texts are translated before the popup exists, so a failed translation leaves no blank
    // popup on the HUD.
    std::string text = Translate(str);
    std::string caption = Translate(title);
    const GameObject& original = *notifInGameTemplate;
    platform::Transform& area = *notifInGameParent;
    GameObject* popup = platform::Engine::Current().scene().Instantiate(original, platform::Vector3{},
                                                                        platform::Quaternion::identity(), &area);
    Ref<Notifications>(popup->GetComponent<Notifications>())->InitData(text, caption);
}

void Manager::UpdateDaysLeft() {
    // The number is joined after translation, so the table needs one phrase and not one for each
    // count.
    dayLeftText->text = Translate("Days Left") + " " + std::to_string(playerData->dayLeft);
}

void Manager::ShowInteractInfo(const std::string& info) { interactInfoText->text = Translate(info); }

void Manager::InitDebug() {
    // Start leads here once, so clearing showFramerate later ends the coroutine's loop, but
    // setting it again does not bring the read-out back.
    if (showFramerate) {
        StartCoroutine(ShowFramerate());
        ParentObjectOf(textFramerate).SetActive(true);
    } else {
        ParentObjectOf(textFramerate).SetActive(false);
    }
    if (showFullDebug) {
        textDebug->text = DeviceReadOut();
        ParentObjectOf(textDebug).SetActive(true);
    } else {
        ParentObjectOf(textDebug).SetActive(false);
    }
}

platform::Routine Manager::ShowFramerate() {
    while (showFramerate) {
        // Unscaled time measures the real frame even when the time scale has been changed. A frame
        // of 0.02 s gives 1 / 0.02, shown as "FPS: 50".
        float frame = platform::Time::unscaledDeltaTime();
        // A frame of no real time measures nothing (and 1/0 has no whole number): keep the last label.
        if (frame > 0.0f) {
            fpsCount = 1.0f / frame;
            textFramerate->text = FramerateLabel(fpsCount);
        }
        // Each reading is the rate of a single frame, not an average over the wait.
        co_await platform::WaitForSeconds{0.1};
    }
}

std::string Manager::FramerateLabel(float rate) { return "FPS: " + std::to_string(platform::Mathf::RoundToInt(rate)); }

// The strings stand apart from the member names: renaming a member leaves its reflected name
// alone, while changing a string breaks whatever looks it up. fpsCount gets a getter only, so it
// can be watched through this table but not set.
void Manager::Reflect(platform::TypeBuilder<Manager>& t) {
    t.Base<platform::Component>()
        .Field("mobileControl", &Manager::mobileControl)
        .Field("player", &Manager::player)
        .Field("isDeath", &Manager::isDeath)
        .Field("movementInput", &Manager::movementInput)
        .Field("lookInput", &Manager::lookInput)
        .Field("keyRun", &Manager::keyRun)
        .Field("keyCrough", &Manager::keyCrough)
        .Field("keyJump", &Manager::keyJump)
        .Field("keyHideItem", &Manager::keyHideItem)
        .Field("keyEscape", &Manager::keyEscape)
        .Field("keyInteract", &Manager::keyInteract)
        .Field("keyDropItem", &Manager::keyDropItem)
        .Field("keyAttack", &Manager::keyAttack)
        .Field("showStartUI", &Manager::showStartUI)
        .Field("uIInGame", &Manager::uIInGame)
        .Field("uIPause", &Manager::uIPause)
        .Field("uIDeath", &Manager::uIDeath)
        .Field("uITutorial", &Manager::uITutorial)
        .Field("uIStart", &Manager::uIStart)
        .Field("uIEnd", &Manager::uIEnd)
        .Field("uIFade", &Manager::uIFade)
        .Field("panelMobileControl", &Manager::panelMobileControl)
        .Field("panelDebug", &Manager::panelDebug)
        .Field("panelPCButtonInfo", &Manager::panelPCButtonInfo)
        .Field("panelFadeIn", &Manager::panelFadeIn)
        .Field("panelFadeOut", &Manager::panelFadeOut)
        .Field("panelFadeInAndOut", &Manager::panelFadeInAndOut)
        .Field("viewpointParent", &Manager::viewpointParent)
        .Field("interactInfoText", &Manager::interactInfoText)
        .Field("dayLeftText", &Manager::dayLeftText)
        .Field("crosshair", &Manager::crosshair)
        .Field("notifInGameTemplate", &Manager::notifInGameTemplate)
        .Field("notifInGameParent", &Manager::notifInGameParent)
        .Field("isPlayerDetected", &Manager::isPlayerDetected)
        .Field("playerStamina", &Manager::playerStamina)
        .Field("playerStaminaAnimOn", &Manager::playerStaminaAnimOn)
        .Field("playerStaminaAnimOff", &Manager::playerStaminaAnimOff)
        .Field("playerDamageOverlay", &Manager::playerDamageOverlay)
        .Field("actRespawn", &Manager::actRespawn)
        .Field("showFullDebug", &Manager::showFullDebug)
        .Field("textDebug", &Manager::textDebug)
        .Field("showFramerate", &Manager::showFramerate)
        .Field("textFramerate", &Manager::textFramerate)
        .Property("fpsCount", [](const Manager& m) { return m.fps(); })
        .Op("ShowTutorUI", &Manager::ShowTutorUI)
        .Op("PauseGame", &Manager::PauseGame)
        .Op("PlayerDeath", &Manager::PlayerDeath)
        .Op("ShowUIEnd", &Manager::ShowUIEnd)
        .Op("Respawn", &Manager::Respawn)
        .Op("ShowStartUI", &Manager::ShowStartUI)
        .Op("ShowIngameUI", &Manager::ShowIngameUI)
        .Op("UIFadeIn", &Manager::UIFadeIn)
        .Op("UIFadeOut", &Manager::UIFadeOut)
        .Op("UIFadeInAndOut", &Manager::UIFadeInAndOut)
        .Op("SetMouseState", &Manager::SetMouseState)
        .Op("SetResolution", &Manager::SetResolution)
        .Op("SetFramerate", &Manager::SetFramerate)
        .Op("Restart", &Manager::Restart)
        .Op("UpdateDaysLeft", &Manager::UpdateDaysLeft)
        .Op("ShowInteractInfo", &Manager::ShowInteractInfo);
}
