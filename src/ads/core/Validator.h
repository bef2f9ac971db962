#pragma once
// Makes adapters from their full class names ("Korrin.Adpater.Admob.AdmobInterstitial"). The game's
// adapter classes are listed once, in Validator.cpp; a name without a class gives nothing.

#include <memory>
#include <string>
#include <string_view>

#include "ads/core/AdapterBase.h"

namespace Korrin {

class Validator {
public:
    // Whether a class named _namespace + "." + _classname exists.
    static bool validateScript(std::string_view _namespace, std::string_view _classname);
    // A new object of that class as a T, or null when there is no such class (or it is no T).
    template <class T>
    static std::shared_ptr<T> validateScript(std::string_view _namespace, std::string_view _classname) {
        return std::dynamic_pointer_cast<T>(make(full_name(_namespace, _classname)));
    }
    // The same with the full name given whole.
    template <class T>
    static std::shared_ptr<T> validateScript(std::string_view _classname) {
        return std::dynamic_pointer_cast<T>(make(_classname));
    }

private:
    static std::string full_name(std::string_view ns, std::string_view cls);
    static std::shared_ptr<Base::Adapter> make(std::string_view full_name);
};

}  // namespace Korrin
