#pragma once
#include <string>

/// Puts the loading screen's texts (scene name, description, tips) into the player's language.
class LoadingScreenTexts {
public:
    /// The lookup with the table and language of the scene's Translation, fetched at each call;
    /// raises the singleton's missing-reference error when the scene has no Translation.
    static std::string Translate(const std::string& text);
    /// Installs Translate as the loading screen's text hook.
    static void Install();
};
