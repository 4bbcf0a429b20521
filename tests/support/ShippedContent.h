#pragma once

#include "engine/assets/AssetCatalog.h"
#include "engine/storage/Folders.h"

namespace halvorn {

/// The game's own files whose paths begin with one of these texts, for a test that needs no more than those.
inline std::vector<ContentFile> ShippedContent(std::initializer_list<std::string_view> beginnings) {
    std::vector<ContentFile> files = ReadContentFolder(ResourceFolder() + "/content");
    std::erase_if(files, [&](const ContentFile& file) {
        return std::ranges::none_of(beginnings, [&](std::string_view start) { return file.Path.starts_with(start); });
    });
    return files;
}

} // namespace halvorn
