#pragma once
// Planning the frame cache of a screen's actors: which animation set symbols to draw, once each,
// and which actors receive each one's frames.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "scene/frame_cache.h"
#include "scene/symbol_library.h"

namespace wh {

// For each set key of `ext`, in order, the symbol name is `prefix` followed by the key: the first
// time a name is met and the library has it, one job for it is appended and its recipients list
// made; the actor joins the recipients of every name that has a list.
template <class A>
void planSets(A* actor, const std::string& prefix, const std::vector<std::string>& ext,
              const SymbolLibrary& library, std::set<std::string, std::less<>>& planned,
              std::vector<CacheJob>& jobs,
              std::map<std::string, std::vector<A*>, std::less<>>& recipients) {
    for (const std::string& key : ext) {
        const std::string name = prefix + key;
        if (!planned.contains(name) && library.exists(name)) {
            jobs.push_back({name, key});
            recipients[name];
            planned.insert(name);
        }
        auto it = recipients.find(name);
        if (it != recipients.end()) it->second.push_back(actor);
    }
}

}  // namespace wh
