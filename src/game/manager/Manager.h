#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "foundation/Singleton.h"
#include "localisation/Language.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

namespace platform {
class ActionList;
class Image;
class MeshText;
class Slider;
class Transform;
}  // namespace platform

namespace Quillmoor {
class PlayerController;
}

class PlayerData;
class Translation;
class TranslationData;

/// The scene hub: input snapshot, key bindings, HUD objects, and the HUD state operations.
/// Callers' duty: the hub comes before every PlayerController in scene order, since `Update`
/// takes the frame's input snapshot that the player reads in its own `Update`; placed after it,
/// the player moves on the previous frame's input.
class Manager : public Singleton<Manager> {
public:
    bool mobileControl = false;  ///< touch play
    platform::Ref<Quillmoor::PlayerController> player;
    bool isDeath = false;
    platform::Vector2 movementInput;
    platform::Vector2 lookInput;

    platform::KeyCode keyRun = platform::KeyCode::LeftShift;
    platform::KeyCode keyCrough = platform::KeyCode::LeftControl;
    platform::KeyCode keyJump = platform::KeyCode::Space;
    platform::KeyCode keyHideItem = platform::KeyCode::H;
    platform::KeyCode keyEscape = platform::KeyCode::Escape;
    platform::KeyCode keyInteract = platform::KeyCode::E;
    platform::KeyCode keyDropItem = platform::KeyCode::Q;
    platform::KeyCode keyAttack = platform::KeyCode::Mouse0;

    bool showStartUI = false;
    platform::Ref<platform::GameObject> uIInGame;
    platform::Ref<platform::GameObject> uIPause;
    platform::Ref<platform::GameObject> uIDeath;
    platform::Ref<platform::GameObject> uITutorial;
    platform::Ref<platform::GameObject> uIStart;
    platform::Ref<platform::GameObject> uIEnd;
    platform::Ref<platform::GameObject> uIFade;
    platform::Ref<platform::GameObject> panelMobileControl;
    platform::Ref<platform::GameObject> panelDebug;
    platform::Ref<platform::GameObject> panelPCButtonInfo;
    platform::Ref<platform::GameObject> panelFadeIn;
    platform::Ref<platform::GameObject> panelFadeOut;
    platform::Ref<platform::GameObject> panelFadeInAndOut;
    platform::Ref<platform::Transform> viewpointParent;
    platform::Ref<platform::MeshText> interactInfoText;
    platform::Ref<platform::MeshText> dayLeftText;
    platform::Ref<platform::Image> crosshair;
    platform::Ref<platform::GameObject> notifInGameTemplate;
    platform::Ref<platform::Transform> notifInGameParent;
    bool isPlayerDetected = false;
    platform::Ref<platform::Slider> playerStamina;
    platform::Ref<platform::GameObject> playerStaminaAnimOn;
    platform::Ref<platform::GameObject> playerStaminaAnimOff;
    platform::Ref<platform::GameObject> playerDamageOverlay;
    platform::Ref<platform::ActionList> actRespawn;
    bool showFullDebug = false;
    platform::Ref<platform::MeshText> textDebug;
    bool showFramerate = false;
    platform::Ref<platform::MeshText> textFramerate;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// The key-binding test: the physical key (or an on-screen key of that code), else the
    /// on-screen button named after the key code.
    static bool GetKey(platform::KeyCode key);
    static bool GetKeyDown(platform::KeyCode key);
    static bool GetKeyUp(platform::KeyCode key);

    // HUD states.
    void ShowTutorUI();
    void PauseGame();
    void PlayerDeath(bool state);
    void ShowUIEnd();
    void Respawn();
    void ShowStartUI(bool state);
    void ShowIngameUI();
    void UIFadeIn();
    void UIFadeOut();
    void UIFadeInAndOut();
    void SetMouseState(bool lockState);
    void SetResolution(int val);
    void SetFramerate(int val);
    void Restart();

    // HUD messages and read-outs.
    void ShowNotification(const std::string& str, const std::string& title);
    void UpdateDaysLeft();
    void ShowInteractInfo(const std::string& info);

    /// The last measured frame rate (frames per second).
    float fps() const { return fpsCount; }
    /// "FPS: " and the rate rounded to a whole number, halves to the even neighbour.
    static std::string FramerateLabel(float rate);

    static void Reflect(platform::TypeBuilder<Manager>& t);

private:
    void InitAds();
    void InitReference();
    void InitUI();
    void InitControlSettings();
    void InitDebug();
    void UpdateInputData();
    /// Hands the window this frame's touch play: the flag and the bound keys' on-screen buttons.
    void PublishTouchBindings();
    /// Translates the on-screen buttons' labels again when a key, the language or the table has changed.
    void RefreshTouchLabels();
    platform::Routine ShowFramerate();

    platform::Ref<PlayerData> playerData;
    float fpsCount = 0.0f;

    /// What the on-screen buttons' labels were translated from. Translating allocates (the longer
    /// labels outgrow a string's own buffer), so steady frames reuse the last result.
    struct TouchLabelSource {
        std::array<platform::KeyCode, 7> keys{};
        const Translation* translation = nullptr;  ///< none: the labels stay English
        Language language = English;
        const TranslationData* table = nullptr;
        std::size_t tableRows = 0;  ///< authoring adds rows to a table in place
        bool operator==(const TouchLabelSource&) const = default;
    };
    bool touchLabelsValid_ = false;
    TouchLabelSource touchLabelSource_;
    std::array<std::string, 7> touchLabels_;  ///< in on-screen order; unused for an unbound key
};
