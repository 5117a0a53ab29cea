/*
 * Keeps one factory per class name in a sorted map and makes clips by calling the factory that a
 * binding's class name selects.
 */
#include "runtime/content/class_registry.h"

namespace wh {

void ClassRegistry::add(std::string className, ClassFactory factory) {
    factories_[std::move(className)] = std::move(factory);
}

bool ClassRegistry::has(std::string_view className) const {
    return factories_.find(className) != factories_.end();
}

std::unique_ptr<Clip> ClassRegistry::make(const ClassBinding& binding) const {
    auto it = factories_.find(binding.className);
    // An empty std::function can be registered, and calling it would throw, so it is treated like
    // an unknown class.
    if (it == factories_.end() || !it->second) return nullptr;
    return it->second(binding);
}

std::vector<std::string> ClassRegistry::classNames() const {
    std::vector<std::string> names;
    names.reserve(factories_.size());
    for (const auto& entry : factories_) names.push_back(entry.first);
    return names;
}

}  // namespace wh
