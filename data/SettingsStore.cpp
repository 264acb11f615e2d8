/*
 * Passes reads and saves straight through to one key-value store, adding only the folding of
 * several writes into a single result.
 */
#include "data/SettingsStore.h"

namespace quillora {

SettingsStore::SettingsStore(const Folder& documents)
    : m_store(documents, fileName)
{
}

std::optional<std::string> SettingsStore::read(std::string_view key) const
{
    return m_store.read(key);
}

std::optional<double> SettingsStore::readNumber(std::string_view key) const
{
    return m_store.readNumber(key);
}

std::optional<std::int64_t> SettingsStore::readInteger(std::string_view key, std::int64_t min, std::int64_t max) const
{
    return m_store.readInteger(key, min, max);
}

bool SettingsStore::save(std::initializer_list<std::pair<std::string_view, StoreValue>> pairs)
{
    bool all = true;
    // The write stands left of && so it runs even after a failure; swapped, a failed first pair of
    // three would leave the other two unwritten.
    for (const auto& [key, value] : pairs)
        all = m_store.write(key, value) && all;
    return all;
}

bool SettingsStore::save(std::string_view key, const StoreValue& value)
{
    return m_store.write(key, value);
}

}
