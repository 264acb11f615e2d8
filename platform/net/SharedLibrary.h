#pragma once

#include <optional>
#include <string>

namespace quillora::net {

// A library loaded by name with dlopen, for the services that most runs never
// use: linked in, their libraries and everything those bring would be mapped
// at every start. Once loaded it stays loaded until the process ends, because
// libraries keep allocations in their globals that unloading would strand.
class SharedLibrary {
public:
    // Nothing, with one line under `source` in the log, when `name` cannot be loaded.
    static std::optional<SharedLibrary> open(const char* source, const std::string& name);

    // Fills `function` with the library's `symbol`; false, with one line in
    // the log, when the library lacks it.
    template<typename Function>
    bool resolve(const char* symbol, Function& function) const
    {
        function = reinterpret_cast<Function>(address(symbol));
        return function != nullptr;
    }

private:
    SharedLibrary(const char* source, std::string name, void* handle);
    void* address(const char* symbol) const;

    const char* m_source;
    std::string m_name;
    void* m_handle;
};

}
