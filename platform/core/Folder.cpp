#include "platform/core/Folder.h"

#include <fstream>
#include <iterator>

namespace quillora {

std::optional<std::string> DiskFolder::read(std::string_view name) const
{
    std::ifstream in(m_root / std::filesystem::path(name), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool DiskFolder::canRead(std::string_view name) const
{
    std::ifstream in(m_root / std::filesystem::path(name), std::ios::binary);
    return static_cast<bool>(in);
}

}
