#include "platform/net/SharedLibrary.h"

#include "platform/core/Log.h"

#include <dlfcn.h>

namespace quillora::net {

SharedLibrary::SharedLibrary(const char* source, std::string name, void* handle)
    : m_source(source)
    , m_name(std::move(name))
    , m_handle(handle)
{
}

std::optional<SharedLibrary> SharedLibrary::open(const char* source, const std::string& name)
{
    // Local, so that its symbols never stand in for those of another library
    // of the same names that something else loads.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        log::debug(source, "cannot load " + name + ": " + (error ? error : "no reason given"));
        return std::nullopt;
    }
    return SharedLibrary(source, name, handle);
}

void* SharedLibrary::address(const char* symbol) const
{
    dlerror();
    void* found = dlsym(m_handle, symbol);
    if (!found)
        log::debug(m_source, m_name + " lacks " + symbol);
    return found;
}

}
