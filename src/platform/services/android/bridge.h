#pragma once
// The bridge to Android classes: look up a class by its Java name, read its static fields, construct
// objects, call instance and static methods, and get the game's current activity.
//
// On the desktop the classes are emulated: a table of class definitions (desktop_classes.h installs the
// ones the game needs). A call that cannot be served (unknown class, method or field, wrong arguments, a
// call on null) returns an error value and writes one log line; an error given as an argument to a later
// call is passed on untouched and not logged again, so a chain of calls reports its first fault once.
//
//   android::JavaClass intent_class = bridge.find_class("android.content.Intent");
//   android::Value intent = intent_class.construct();
//   intent.call("setAction", {intent_class.get_static("ACTION_SEND")});
//   bridge.current_activity().call("startActivity", {intent});

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services {
class Log;
}

namespace android {

class Bridge;
class Value;
struct ClassDef;
using Args = std::vector<Value>;

// A reference to a Java object; the default one is null. The bridge that made it outlives it.
// Values and objects that came out of the bridge remember it, so even a call on a null result is
// logged; one the game made itself (a default JavaObject) can only return its error.
class JavaObject {
public:
    JavaObject() = default;

    bool is_null() const { return !state_; }
    explicit operator bool() const { return bool(state_); }
    // The Java class name, "null" for null.
    std::string_view class_name() const;
    Value call(std::string_view method, const Args& args) const;
    // No arguments. (A default `= {}` would need Value complete here, which clang insists on.)
    Value call(std::string_view method) const;

    // For class implementations: the object's own data, null when it holds another type.
    template <class T>
    T* native() const {
        return state_ ? std::any_cast<T>(&state_->native) : nullptr;
    }

    friend bool operator==(const JavaObject& a, const JavaObject& b) { return a.state_ == b.state_; }

private:
    friend class Bridge;
    friend class Value;
    struct State {
        Bridge* bridge;
        const ClassDef* def;
        std::any native;
    };
    std::shared_ptr<State> state_;
    Bridge* origin_ = nullptr;  // for a null that came out of the bridge
};

// Why a call failed, as a value.
struct Error {
    std::string message;
};

// What crosses the bridge: nothing (void or null), a Java primitive, a String, an object, or an error.
class Value {
public:
    using Data = std::variant<std::monostate, bool, int, std::int64_t, double, std::string, JavaObject, Error>;

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(std::int64_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(JavaObject v) : data_(std::move(v)) {}
    Value(Error e) : data_(std::move(e)) {}
    template <class T>
    Value(T*) = delete;  // no pointer quietly turns into a boolean

    const Data& data() const { return data_; }
    template <class T>
    const T* get_if() const {
        return std::get_if<T>(&data_);
    }
    bool is_null() const;  // nothing, or a null object
    bool is_error() const { return std::holds_alternative<Error>(data_); }
    // The error's message; empty when this is no error.
    const std::string& error() const;
    const std::string* string() const { return get_if<std::string>(); }
    // The object, or a null one.
    JavaObject object() const;
    // The Java type, for messages: "String", "int", "android.content.Intent", "null", "error".
    std::string type_name() const;

    // Calls the method on the object held; an error is passed on, anything else is an error.
    Value call(std::string_view method, const Args& args = {}) const;

private:
    friend class Bridge;
    Data data_;
    Bridge* origin_ = nullptr;  // the bridge it came out of, if any
};

// An emulated class.
struct ClassDef {
    using Constructor = std::function<Value(Bridge&, const Args&)>;
    using Method = std::function<Value(Bridge&, const JavaObject& self, const Args&)>;
    using StaticMethod = std::function<Value(Bridge&, const Args&)>;

    std::string name;
    std::map<std::string, Value, std::less<>> static_fields;
    Constructor construct;  // empty: the class cannot be constructed from the game
    std::map<std::string, Method, std::less<>> methods;
    std::map<std::string, StaticMethod, std::less<>> static_methods;
};

// A class found by name, or the error of not finding it.
class JavaClass {
public:
    JavaClass() = default;

    bool valid() const { return def_ != nullptr; }
    const std::string& name() const { return name_; }

    Value get_static(std::string_view field) const;
    Value call_static(std::string_view method, const Args& args = {}) const;
    // A new object, or an error.
    Value construct(const Args& args = {}) const;

private:
    friend class Bridge;
    Bridge* bridge_ = nullptr;
    const ClassDef* def_ = nullptr;
    std::string name_;
    Error missing_{"a class that was never looked up with Bridge::find_class"};
};

class Bridge {
public:
    explicit Bridge(services::Log& log) : log_(log) {}
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // Adds or replaces a class.
    void define(ClassDef def);
    // An unknown name gives an invalid class whose every use returns the error; the miss is logged here.
    JavaClass find_class(std::string_view name);
    // The game's current activity; an error until one is set.
    Value current_activity();
    void set_current_activity(JavaObject activity) { activity_ = std::move(activity); }

    // For class implementations.
    JavaObject make_object(std::string_view class_name, std::any native);
    // Logs "android: " + message once and returns it as an error value.
    Error fail(std::string message);
    // Marks a value as coming out of this bridge.
    Value stamp(Value v);
    // The first error among the arguments, or null.
    static const Value* first_error(const Args& args);
    // "(String, int)": the argument types, for messages.
    static std::string signature(const Args& args);

private:
    friend class JavaObject;
    friend class JavaClass;

    services::Log& log_;
    std::map<std::string, std::unique_ptr<ClassDef>, std::less<>> classes_;
    JavaObject activity_;
};

}  // namespace android
