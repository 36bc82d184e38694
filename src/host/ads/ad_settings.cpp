/*
 * Reads the advertising settings from a JSON file, or from data already parsed, and checks them
 * strictly on the way. The readers return an error text, where an empty string means success, and
 * write their result through the out parameter; the first error ends the reading and travels up
 * unchanged until the file name is put in front. Records are checked for unknown keys before their
 * values are read, and the path of the current entry is passed down so that a message can name the
 * exact place.
 */
#include "host/ads/ad_settings.h"

#include <initializer_list>

#include "host/ads/ad_names.h"
#include "host/data/json_data.h"

namespace sf::host {

namespace {
// Errors read "<entry>: <message>", the entry a path such as "script.show[1].error".
std::string at(const std::string& where, std::string_view key) {
    // The top level has an empty path, so a key there stands alone: "testMode", but "script.show"
    // inside the script record.
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}

std::string kindOf(const DataValue& v) {
    return std::string(v.kindName());
}

std::string expectRecord(const DataValue& v, const std::string& where,
                         std::initializer_list<std::string_view> keys) {
    const std::string entry = where.empty() ? "top level" : where;
    if (!v.isRecord())
        return entry + ": expected a record, got " + kindOf(v);
    // An unknown key is an error, so a misspelt "skipafter" is reported instead of leaving the
    // default in force unnoticed. A missing key is no error here.
    for (auto& [k, value] : v.asRecord()) {
        bool known = false;
        for (auto key : keys)
            known = known || k == key;
        if (!known)
            return entry + ": unknown key \"" + k + "\"";
    }
    return {};
}

// An absent key counts as success and leaves out as it was, so the caller's default stands.
// readBool and readSeconds follow the same rule.
std::string readString(const DataValue& record, const std::string& where, std::string_view key,
                       std::string& out) {
    if (const DataValue* v = record.find(key)) {
        if (!v->isString())
            return at(where, key) + ": expected a string, got " + kindOf(*v);
        out = v->asString();
    }
    return {};
}

std::string readBool(const DataValue& record, const std::string& where, std::string_view key,
                     bool& out) {
    if (const DataValue* v = record.find(key)) {
        if (!v->isBool())
            return at(where, key) + ": expected true or false, got " + kindOf(*v);
        out = v->asBool();
    }
    return {};
}

std::string readSeconds(const DataValue& record, const std::string& where, std::string_view key,
                        double& out) {
    if (const DataValue* v = record.find(key)) {
        // The type is tested first, so asNumber is only called on a number. Zero passes; -0.5 does
        // not.
        if (!v->isNumber() || v->asNumber() < 0)
            return at(where, key) + ": expected a number of seconds, 0 or more";
        out = v->asNumber();
    }
    return {};
}

enum class CallKind { Initialize, Load, Show };

// One template serves the three error enums, as out.failure accepts each of them. The caller
// builds the text for an unknown name beforehand, and it is dropped when the name was found.
template <class E>
std::string setFailure(std::optional<E> error, const std::string& unknown, AdOutcome& out) {
    if (!error)
        return unknown;
    out.failure = *error;
    return {};
}

std::string readFailure(const DataValue& entry, const std::string& where, CallKind kind,
                        AdOutcome& out) {
    const DataValue* error = entry.find("error");
    if (!error || !error->isString())
        return at(where, "error") + ": a failed outcome needs an error name";
    const std::string& name = error->asString();
    const std::string unknown = at(where, "error") + ": unknown error \"" + name + "\" (known: ";
    // The kind of call decides which names count: "NOT_READY" is accepted for a show but refused
    // for a load, and the message then lists the load names.
    switch (kind) {
        case CallKind::Initialize:
            return setFailure(initializationErrorNamed(name),
                              unknown + initializationErrorNames() + ")", out);
        case CallKind::Load:
            return setFailure(loadErrorNamed(name), unknown + loadErrorNames() + ")", out);
        case CallKind::Show:
            return setFailure(showErrorNamed(name), unknown + showErrorNames() + ")", out);
    }
    return {};
}

std::string readOutcome(const DataValue& entry, const std::string& where, CallKind kind,
                        AdOutcome& out) {
    const bool show = kind == CallKind::Show;
    // Only a show entry may carry "click"; in the other kinds it is refused here as an unknown
    // key, so the later read of "click" finds nothing for them.
    if (auto e = show
                     ? expectRecord(entry, where, {"outcome", "error", "message", "delay", "click"})
                     : expectRecord(entry, where, {"outcome", "error", "message", "delay"});
        !e.empty())
        return e;
    const DataValue* outcome = entry.find("outcome");
    if (!outcome || !outcome->isString())
        return at(where, "outcome") + ": missing, or not a string";
    const std::string& name = outcome->asString();
    // The order of the branches matters. Once "failed" is dealt with, an "error" key is refused
    // whatever the outcome says, even before an unknown outcome is reported. "skipped" and
    // "undetermined" exist only for a show, so a load entry with either falls through to the last
    // branch. "completed" matches no branch and leaves out.completion at its default.
    if (name == "failed") {
        if (auto e = readFailure(entry, where, kind, out); !e.empty())
            return e;
    } else if (entry.find("error")) {
        return at(where, "error") + ": only a failed outcome has an error";
    } else if (show && name == "skipped") {
        out.completion = AdShowCompletion::Skipped;
    } else if (show && name == "undetermined") {
        out.completion = AdShowCompletion::Undetermined;
    } else if (name != "completed") {
        return at(where, "outcome") + ": unknown outcome \"" + name + "\" (known: " +
               (show ? "completed, skipped, undetermined, failed" : "completed, failed") + ")";
    }
    if (auto e = readString(entry, where, "message", out.message); !e.empty())
        return e;
    if (auto e = readSeconds(entry, where, "delay", out.delay); !e.empty())
        return e;
    if (auto e = readBool(entry, where, "click", out.click); !e.empty())
        return e;
    // This needs both the failure set above and the click just read, so it comes last.
    if (out.click && out.failed())
        return at(where, "click") + ": a failed show has no click";
    return {};
}

std::string readOutcomes(const DataValue& script, std::string_view key, CallKind kind,
                         std::vector<AdOutcome>& out) {
    const DataValue* list = script.find(key);
    // A missing list is allowed and adds no outcomes.
    if (!list)
        return {};
    const std::string where = at("script", key);
    if (!list->isList())
        return where + ": expected a list, got " + kindOf(*list);
    for (std::size_t i = 0; i < list->asList().size(); ++i) {
        // A fresh outcome for each entry keeps values of one entry from leaking into the next. The
        // list order is kept, and the index in messages counts from 0, so the second load entry is
        // "script.load[1]".
        AdOutcome outcome;
        const std::string entry = where + "[" + std::to_string(i) + "]";
        if (auto e = readOutcome(list->asList()[i], entry, kind, outcome); !e.empty())
            return e;
        out.push_back(std::move(outcome));
    }
    return {};
}

std::string readBody(const DataValue& data, AdSettings& out) {
    if (auto e = expectRecord(data, "", {"gameIds", "testMode", "standIn", "script"}); !e.empty())
        return e;
    if (const DataValue* ids = data.find("gameIds")) {
        if (auto e = expectRecord(*ids, "gameIds", {"android", "ios"}); !e.empty())
            return e;
        if (auto e = readString(*ids, "gameIds", "android", out.androidGameId); !e.empty())
            return e;
        if (auto e = readString(*ids, "gameIds", "ios", out.iosGameId); !e.empty())
            return e;
    }
    if (auto e = readBool(data, "", "testMode", out.testMode); !e.empty())
        return e;
    if (const DataValue* standIn = data.find("standIn")) {
        if (auto e = expectRecord(*standIn, "standIn", {"seconds", "skipAfter"}); !e.empty())
            return e;
        // Both numbers are read into a new record that then replaces out.standIn whole; if only
        // "seconds" is given, skipAfter keeps the default of StandInSettings.
        StandInSettings s;
        if (auto e = readSeconds(*standIn, "standIn", "seconds", s.seconds); !e.empty())
            return e;
        if (auto e = readSeconds(*standIn, "standIn", "skipAfter", s.skipAfter); !e.empty())
            return e;
        out.standIn = s;
    }
    if (const DataValue* script = data.find("script")) {
        if (auto e = expectRecord(*script, "script", {"initialize", "load", "show"}); !e.empty())
            return e;
        if (auto e = readOutcomes(*script, "initialize", CallKind::Initialize, out.initialize);
            !e.empty())
            return e;
        if (auto e = readOutcomes(*script, "load", CallKind::Load, out.load); !e.empty())
            return e;
        if (auto e = readOutcomes(*script, "show", CallKind::Show, out.show); !e.empty())
            return e;
    }
    return {};
}
}  // namespace

// Reads into a local copy and moves it to out only on success, so a bad file leaves the caller's
// settings untouched, even if some lists were already filled. On success out is replaced, not
// merged: keys absent from the data get the defaults of AdSettings.
std::string readAdSettings(const DataValue& data, const std::string& file, AdSettings& out) {
    AdSettings read;
    if (auto e = readBody(data, read); !e.empty())
        return file + ": " + e;
    out = std::move(read);
    return {};
}

std::string loadAdSettings(const std::filesystem::path& file, AdSettings& out) {
    std::string error;
    auto data = readJsonFile(file, error);
    // When no data comes back, the reader's own text is returned without the file prefix that
    // readAdSettings adds, and out is not changed.
    if (!data)
        return error;
    return readAdSettings(*data, file.string(), out);
}

}  // namespace sf::host
