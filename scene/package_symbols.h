#pragma once
// The package library as the scene pipeline's symbol source.

#include "runtime/content/library.h"
#include "scene/symbol_library.h"

namespace wh {

using PackageSymbols = SymbolLibraryOf<const Library>;

}  // namespace wh
