#pragma once
// The interface language and its texts. The localiser picks the language
// (the saved choice "game_language", else the device's, else the default
// shipped one), loads that language's file from the streaming assets, answers
// key lookups and, once a file has loaded, tells every live text to refresh.
//
// It is a component on a scene object of its own, "Localizer", made on first
// use and kept across scene changes. A load is a request that completes in a
// later frame: until the first one has, lookups answer the bare key.
//
//   Localizer::GetString("NewGame");                 // "New Game", "Nouvelle partie", ...
//   Localizer::SetLanguae(MySystemLanguage::French); // saved at once, texts refresh on load
//
// Game thread only.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/base/Callback.h"
#include "game/i18n/model/LanguageFile.h"
#include "game/i18n/model/MySystemLanguage.h"
#include "game/i18n/model/TextFormat.h"

namespace engine {
class Text;
}
class LocalizerText;

class Localizer : public engine::Component {
public:
    // The save file and key that hold the language choice.
    static constexpr std::string_view kSaveFile = "Normal.json";
    static constexpr std::string_view kLegacyFile = "SaveFile.es3";
    static constexpr std::string_view kLanguageKey = "game_language";

    // One entry of a language file.
    using KeyValuePair = LanguageFile::KeyValuePair;

    // The localiser, made on first use; making it chooses the first language
    // and starts loading its file.
    static Localizer& Instance();
    // Whether the localiser has been made, without making it.
    static bool Exists() { return instance != nullptr; }

    // The interface language. The first read takes the saved choice (the
    // legacy file while it exists, else "Normal.json"), else the device's.
    static MySystemLanguage CurrentLanguage();
    // Sets the interface language and saves it as "game_language" in
    // "Normal.json" when that differs from what the file holds.
    static void SetCurrentLanguage(MySystemLanguage language);

    // The device's language by the language table; `Unknown` when the device
    // names none or one outside the table.
    static MySystemLanguage SystemLanguange();

    // Switches to `language`, or to the default shipped one when it does not
    // ship, and loads its file.
    static void SetLanguae(MySystemLanguage language);
    // Saves `language` as the choice and requests its file (one request per
    // language at a time).
    void LoadLanguage(MySystemLanguage language);

    // The text of `key` in the current language. A key the file lacks logs
    // "Localizer not key:" + key and answers "*key*". Before any file has
    // loaded it answers the key itself (and makes sure a load is on its way).
    static std::string GetString(std::string_view key);
    // The same text with {0}, {1}, {2} filled (see TextFormat).
    static std::string GetString(std::string_view key, FormatArg value1, FormatArg value2 = {},
                                 FormatArg value3 = {});

    // Listeners called after each successful load. A listener whose owner is
    // gone is skipped and dropped; adding an equal listener twice keeps one.
    static void AddOnLanguageChange(const Callback<>& callback);
    // Removal has no effect before the localiser exists.
    static void RemoveOnLanguageChange(const Callback<>& callback);

    // True once a language file has been loaded.
    static bool HasData();
    // The language's own name ("Français"); empty for `Unknown` and values
    // outside the table.
    static std::string GetLanguageName(MySystemLanguage language);
    // The localised-text component of a text element's object; null (logged
    // "Cant get localTxt from " + the object's name) when it has none.
    static LocalizerText* GetLocalTxt(const engine::Text* text);
    // A table written in the language-file format, keys in the given order.
    static std::string ToJson(const std::vector<KeyValuePair>& entries);

    // Forgets the chosen language and whether it was read (tests start a new
    // run with it; the engine's reset takes the localiser object itself).
    static void ResetForTests();

protected:
    // Completes the requests made in earlier frames.
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // A language file asked for and not yet read.
    struct Request {
        MySystemLanguage language;
        long frame;  // the frame it was made in; it completes in a later one
    };

    // Reads the file of a request and, when its language is still current,
    // puts its table in place and tells the listeners; a stale one is dropped.
    void Complete(const Request& request);
    // Logs what a language file lacks, naming the file and each line.
    static void ReportProblems(const std::string& path, const LanguageFile::Contents& contents);
    // True while a request for `language` waits.
    bool IsLoading(MySystemLanguage language) const;

    // The localiser, once made.
    static inline Localizer* instance = nullptr;
    // The interface language; `Unknown` until first read.
    static inline MySystemLanguage currentLanguage = MySystemLanguage::Unknown;
    // The saved choice has been read (it is read once per run).
    static inline bool languageRead = false;

    // Called after each successful load.
    std::vector<Callback<>> onLanguageChange;
    // Key -> text of the current language; none until a file has loaded.
    std::optional<std::unordered_map<std::string, std::string>> currentLanguaeInfo;
    // Requests waiting for a later frame, at most one per language.
    std::vector<Request> pending_;
    // Languages whose last load failed; lookups do not retry them, a language
    // change does.
    std::vector<MySystemLanguage> failed_;
};
