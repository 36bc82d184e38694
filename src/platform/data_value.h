#pragma once
// Plain data as read from a scene or template file, without any file-format types:
// null, bool, number, string, list, or a record of named values in file order.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sf {

class DataValue {
  public:
    using List = std::vector<DataValue>;
    using Record = std::vector<std::pair<std::string, DataValue>>;

    DataValue() = default;
    DataValue(std::nullptr_t) {}
    DataValue(bool b) : v_(b) {}
    DataValue(double d) : v_(d) {}
    DataValue(int i) : v_(static_cast<double>(i)) {}
    DataValue(std::string s) : v_(std::move(s)) {}
    DataValue(const char* s) : v_(std::string(s)) {}
    DataValue(List l) : v_(std::move(l)) {}
    DataValue(Record r) : v_(std::move(r)) {}

    bool isNull() const { return v_.index() == 0; }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isList() const { return std::holds_alternative<List>(v_); }
    bool isRecord() const { return std::holds_alternative<Record>(v_); }

    bool asBool() const { return std::get<bool>(v_); }
    double asNumber() const { return std::get<double>(v_); }
    const std::string& asString() const { return std::get<std::string>(v_); }
    const List& asList() const { return std::get<List>(v_); }
    const Record& asRecord() const { return std::get<Record>(v_); }

    // Record member by name, or nullptr.
    const DataValue* find(std::string_view key) const;
    // "a number", "a string", ... for error messages.
    std::string_view kindName() const;

  private:
    std::variant<std::nullptr_t, bool, double, std::string, List, Record> v_;
};

}  // namespace sf
