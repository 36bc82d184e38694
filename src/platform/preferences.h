#pragma once
// The preference store: a flat map from string keys to int, float or string values
// that outlives scenes and application runs. Reading an absent key (or a key of
// another type) gives the absent value: 0, 0.0 or "".

#include <string>
#include <string_view>

namespace sf {

class Preferences {
  public:
    virtual ~Preferences() = default;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual int getInt(std::string_view key) const = 0;
    virtual float getFloat(std::string_view key) const = 0;
    virtual std::string getString(std::string_view key) const = 0;

    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;

    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
};

}  // namespace sf
