/*
 * Takes a language choice through three steps: settle on a language, queue a request for its file,
 * and in a later update read the file, swap in its table and call the listeners. SetLanguae
 * narrows the choice to what ships, LoadLanguage saves and queues it, and OnUpdate passes due
 * requests to Complete. The choice is held in statics, while the table, the queue and the failures
 * live in the single instance. GetString reads the table once there is one; before that it asks
 * for a load unless one is waiting or has failed.
 */
#include "game/i18n/Localizer.h"

#include <algorithm>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/save/CheckedInt.h"
#include "engine/save/SaveFiles.h"
#include "engine/ui/Text.h"
#include "game/base/GlobalObjects.h"
#include "game/data/model/DeviceLocale.h"
#include "game/i18n/LanguageInfo.h"
#include "game/i18n/LocalizerText.h"
#include "game/i18n/model/LanguageFile.h"
#include "platform/device/DeviceBridge.h"

using engine::SaveFiles;

namespace {

// A value outside the table has no name, so its number is given and log lines do not show a blank.
std::string NameOf(MySystemLanguage language) {
    std::string_view name = SystemLanguages::Name(language);
    return name.empty() ? std::to_string(static_cast<int>(language)) : std::string(name);
}

// The stored choice when the value is a language of the table.
std::optional<MySystemLanguage> ReadChoice(std::string_view file) {
    std::optional<SaveFiles::Json> j = SaveFiles::LoadJson(Localizer::kLanguageKey, file);
    if (!j) return std::nullopt;
    if (std::optional<int> v = engine::CheckedInt<int>(*j); v && SystemLanguages::IsValid(*v))
        return static_cast<MySystemLanguage>(*v);
    engine::LogWarning("Localizer: game_language in " + std::string(file) +
                       " is not a language: " + SaveFiles::Describe(*j));
    SaveFiles::NoteDroppedValues(file);
    return std::nullopt;
}

}  // namespace

Localizer& Localizer::Instance() {
    if (!instance) {
        engine::SceneObject* object = engine::CreateObject("Localizer");
        object->SetSurvivesSceneChange(true);
        instance = object->AddComponent<Localizer>();
        // This must follow the assignment to instance: SetLanguae calls Instance() again, which
        // would otherwise make another object and recurse without end.
        SetLanguae(CurrentLanguage());
    }
    return *instance;
}

MySystemLanguage Localizer::CurrentLanguage() {
    // Unknown alone does not mean unread, since the device may name no known language. The flag
    // keeps such a run from reading the save file again on each call.
    if (currentLanguage == MySystemLanguage::Unknown && !languageRead) {
        languageRead = true;
        GlobalObjects::Add("Localizer.language", &Localizer::ResetForTests);
        std::string_view file = SaveFiles::FileExists(kLegacyFile) ? kLegacyFile : kSaveFile;
        currentLanguage = ReadChoice(file).value_or(SystemLanguange());
    }
    return currentLanguage;
}

void Localizer::SetCurrentLanguage(MySystemLanguage language) {
    currentLanguage = language;
    languageRead = true;
    GlobalObjects::Add("Localizer.language", &Localizer::ResetForTests);
    // An absent or unusable saved value reads as nullopt, which differs from any language, so the
    // choice is written then too.
    if (ReadChoice(kSaveFile) != language)
        SaveFiles::Save(kLanguageKey, static_cast<int>(language), kSaveFile);
}

MySystemLanguage Localizer::SystemLanguange() {
    DeviceLocale locale = DeviceLocale::Parse(platform::DeviceBridge::Current().LocaleName());
    return SystemLanguages::FromDevice(locale.language, locale.country);
}

void Localizer::SetLanguae(MySystemLanguage language) {
    // LoadLanguage gets the language served, not the one asked for, so when a language does not
    // ship it is the default that becomes current and is saved.
    Instance().LoadLanguage(LanguageInfo::Instance().GetLanguage(language));
}

void Localizer::LoadLanguage(MySystemLanguage language) {
    engine::LogInfo("LoadLanguage: " + NameOf(language));
    SetCurrentLanguage(language);
    // An explicit request clears an earlier failure, which gives the file another try.
    std::erase(failed_, language);
    if (language == MySystemLanguage::Unknown) {
        engine::LogError("LoadLanguage: no language file ships");
        // Marking Unknown as failed stops GetString from asking again, and logging this error
        // again, at each lookup.
        failed_.push_back(language);
        return;
    }
    if (IsLoading(language)) return;
    pending_.push_back({language, Time().frameCount});
}

bool Localizer::IsLoading(MySystemLanguage language) const {
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const Request& r) { return r.language == language; });
}

void Localizer::OnUpdate() {
    if (pending_.empty()) return;
    long frame = Time().frameCount;
    // Due requests leave the queue before any is completed, because a listener called from
    // Complete may ask for another language and so change pending_. A request made in frame 7
    // stays queued during an update in frame 7 and completes in frame 8.
    std::vector<Request> due;
    std::erase_if(pending_, [&](const Request& r) {
        if (r.frame >= frame) return false;
        due.push_back(r);
        return true;
    });
    for (const Request& r : due) Complete(r);
}

void Localizer::Complete(const Request& request) {
    std::string name = NameOf(request.language);
    // If French and then German are asked for in one frame, both requests come due together;
    // French no longer matches the current language and is dropped, and only German is read.
    if (request.language != currentLanguage) {
        engine::LogInfo("LoadLanguage: " + name + " arrived after a change to " +
                        NameOf(currentLanguage) + "; dropped");
        return;
    }
    std::string path = LanguageInfo::LanguagePath(request.language);
    std::optional<std::string> text = engine::AssetPaths::ReadStreamingText(path);
    if (!text) {
        engine::LogError("LoadLanguage: cannot read " + engine::LogEscape(path));
        // The table in place is left alone and no listener is called, so texts already shown stay
        // as they are.
        failed_.push_back(request.language);
        return;
    }
    LanguageFile::Contents contents = LanguageFile::Parse(*text);
    ReportProblems(path, contents);
    // The move comes after ReportProblems, which still reads the table. An empty table is put in
    // place as well and counts as loaded, so lookups then answer the key between asterisks.
    currentLanguaeInfo = std::move(contents.table);

    // A listener may add or remove listeners, or destroy its owner.
    std::erase_if(onLanguageChange, [](const Callback<>& cb) { return !cb.Alive(); });
    std::vector<Callback<>> snapshot = onLanguageChange;
    // A listener added during this loop is not in the copy and is first called after the next
    // load.
    for (const Callback<>& cb : snapshot) cb();
}

void Localizer::ReportProblems(const std::string& path, const LanguageFile::Contents& contents) {
    // The path comes from the language table and the lines from the file:
    // neither may split or hide in a log line.
    const std::string file = "Localizer: " + engine::LogEscape(path);
    for (const LanguageFile::Problem& p : contents.problems)
        engine::LogError(file + " line " + std::to_string(p.line) + ": " + p.message + ": " +
                         engine::LogEscape(p.text));
    if (!contents.trailing.empty())
        engine::LogError(file + " line " + std::to_string(contents.trailingLine) +
                         ": cut short (no line feed ends it), so it is not read: " +
                         engine::LogEscape(contents.trailing));
    if (contents.table.empty()) {
        // A file whose only line is malformed is reported as having no usable line; "is empty" is
        // kept for one with neither problems nor a cut-off end.
        bool empty = contents.problems.empty() && contents.trailing.empty();
        engine::LogError(file + (empty ? " is empty" : " holds no usable line") +
                         "; every text shows its key");
    }
}

std::string Localizer::GetString(std::string_view key) {
    if (key.empty()) return {};
    Localizer& self = Instance();
    if (self.currentLanguaeInfo) {
        auto it = self.currentLanguaeInfo->find(std::string(key));
        if (it != self.currentLanguaeInfo->end()) return it->second;
        engine::LogError("Localizer not key:" + std::string(key));
        return "*" + std::string(key) + "*";
    }
    MySystemLanguage current = CurrentLanguage();
    bool failed =
        std::find(self.failed_.begin(), self.failed_.end(), current) != self.failed_.end();
    // No request may be waiting here, for instance after SetCurrentLanguage changed the language
    // without loading it. A failed language is left alone, or each lookup would queue it again.
    if (!failed && !self.IsLoading(current)) SetLanguae(current);
    return std::string(key);
}

std::string Localizer::GetString(std::string_view key, FormatArg value1, FormatArg value2,
                                 FormatArg value3) {
    // The one-argument call is the plain lookup, as value1 has no default. Its result is formatted
    // even when it is only the bare or marked key.
    return TextFormat::Format(GetString(key),
                              {std::move(value1), std::move(value2), std::move(value3)});
}

void Localizer::AddOnLanguageChange(const Callback<>& callback) {
    auto& list = Instance().onLanguageChange;
    // A gone owner's listener must not stand in for a new owner at the same address.
    std::erase_if(list, [](const Callback<>& cb) { return !cb.Alive(); });
    if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
}

void Localizer::RemoveOnLanguageChange(const Callback<>& callback) {
    // Going through Instance() here would make a new localiser when a text is destroyed after the
    // old one.
    if (instance) std::erase(instance->onLanguageChange, callback);
}

bool Localizer::HasData() {
    return instance && instance->currentLanguaeInfo.has_value();
}

std::string Localizer::GetLanguageName(MySystemLanguage language) {
    return std::string(SystemLanguages::NativeName(language));
}

LocalizerText* Localizer::GetLocalTxt(const engine::Text* text) {
    if (!text) return nullptr;
    LocalizerText* local = text->Object()->GetComponent<LocalizerText>();
    if (!local) engine::LogWarning("Cant get localTxt from " + text->Object()->name());
    return local;
}

std::string Localizer::ToJson(const std::vector<KeyValuePair>& entries) {
    return LanguageFile::ToJson(entries);
}

void Localizer::ResetForTests() {
    // Both statics are reset together: with languageRead still true, CurrentLanguage would go on
    // answering Unknown.
    currentLanguage = MySystemLanguage::Unknown;
    languageRead = false;
}

void Localizer::OnDestroy() {
    // The pointer is cleared only by the object it names, so destroying another one does not cut
    // off the one in use. The next Instance() call then makes a fresh localiser.
    if (instance == this) instance = nullptr;
}
