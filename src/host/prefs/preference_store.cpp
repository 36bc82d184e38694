/*
 * Keeps typed preferences in memory and tells a listener about each set and delete request. The
 * typed setters go through store, which raises the unsaved flag only when a value really differs;
 * the listener is told either way, after the table is up to date. The typed getters share one
 * template that falls back to a zero or empty value. Writing to disk is left to the derived
 * class's commit.
 */
#include "host/prefs/preference_store.h"

#include <array>
#include <charconv>
#include <utility>

namespace sf::host {
namespace {

// Shortest text that reads back as the same float, so logs match across platforms and runs.
std::string formatFloat(float value) {
    // The shortest form of a float fits easily, -1.1754944e-38 being 14 characters, so the
    // result's error code needs no check.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

PreferenceStore::PreferenceStore(PreferenceListener listener) : listener_(std::move(listener)) {}

bool PreferenceStore::hasKey(std::string_view key) const {
    return table_.find(key) != table_.end();
}

// A key held under another type reads like an absent one: after setInt("Volume", 3),
// getFloat("Volume") gives 0, although hasKey says true.
template <typename T>
T PreferenceStore::read(std::string_view key) const {
    const auto found = table_.find(key);
    if (found == table_.end()) {
        return T{};
    }
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : T{};
}

int PreferenceStore::getInt(std::string_view key) const {
    return read<int>(key);
}

float PreferenceStore::getFloat(std::string_view key) const {
    return read<float>(key);
}

std::string PreferenceStore::getString(std::string_view key) const {
    return read<std::string>(key);
}

void PreferenceStore::store(std::string_view key, PreferenceValue value) {
    const auto found = table_.find(key);
    if (found == table_.end()) {
        table_.emplace(std::string(key), std::move(value));
        unsaved_ = true;
    } else if (!sameValue(found->second, value)) {
        // Assigning the variant replaces its type too, so setFloat on a key that held an int turns
        // it into a float.
        found->second = std::move(value);
        unsaved_ = true;
    }
}

void PreferenceStore::setInt(std::string_view key, int value) {
    store(key, value);
    if (listener_.onSet) {
        listener_.onSet(key, "int", std::to_string(value));
    }
}

void PreferenceStore::setFloat(std::string_view key, float value) {
    store(key, value);
    if (listener_.onSet) {
        listener_.onSet(key, "float", formatFloat(value));
    }
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    store(key, std::string(value));
    if (listener_.onSet) {
        listener_.onSet(key, "string", value);
    }
}

// Deleting a missing key leaves the unsaved flag alone, yet the listener still hears of it.
void PreferenceStore::deleteKey(std::string_view key) {
    const auto found = table_.find(key);
    if (found != table_.end()) {
        table_.erase(found);
        unsaved_ = true;
    }
    if (listener_.onDelete) {
        listener_.onDelete(key);
    }
}

void PreferenceStore::deleteAll() {
    if (!table_.empty()) {
        table_.clear();
        unsaved_ = true;
    }
    if (listener_.onDeleteAll) {
        listener_.onDeleteAll();
    }
}

std::vector<std::string> PreferenceStore::keys() const {
    std::vector<std::string> names;
    names.reserve(table_.size());
    for (const auto& entry : table_) {
        names.push_back(entry.first);
    }
    return names;
}

void PreferenceStore::console(std::string_view line) const {
    if (listener_.console) {
        listener_.console(line);
    }
}

}  // namespace sf::host
