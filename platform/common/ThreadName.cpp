/*
 * Names the calling thread, cutting the prefixed name to the system's limit.
 */
#include "platform/common/ThreadName.h"

#include <pthread.h>

#include <string>

namespace drillbook::platform {

void NameThisThread(const char* what) {
    // Linux refuses a longer name outright; the prefix takes six bytes and leaves nine for `what`.
    constexpr std::size_t kMaxNameBytes = 15;
    const std::string name = (std::string(kThreadNamePrefix) + what).substr(0, kMaxNameBytes);
    pthread_setname_np(pthread_self(), name.c_str());
}

}  // namespace drillbook::platform
