// A host's first steps, built with nothing but `pkg-config drillbook`: load the installed
// component by the path the .pc file names, check its version, and read a Rules script with
// the lesson folder library. Exit status 0 when all of it works.
#include <dlfcn.h>

#include <cstdio>

#include <drillbook/DrillbookComponent.h>
#include <drillbook/lessonfolder/LessonFileReaders.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pkg_config_host COMPONENT\n");
        return 2;
    }
    void* library = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "pkg_config_host: %s\n", ::dlerror());
        return 1;
    }
    const auto version =
        reinterpret_cast<drillbook_version_fn>(::dlsym(library, "drillbook_version"));
    if (!version || version()->major != DRILLBOOK_VERSION_MAJOR ||
        version()->interface_version != DRILLBOOK_INTERFACE_VERSION) {
        std::fprintf(stderr, "pkg_config_host: %s is not of this SDK's version\n", argv[1]);
        return 1;
    }
    const drillbook::RulesCollection rules =
        drillbook::host::ReadRulesText("set 1\r\nquestion Q\n");
    if (rules.size() != 2 || rules[0] != "set 1") {
        std::fprintf(stderr, "pkg_config_host: the Rules reader misread its input\n");
        return 1;
    }
    std::printf("component %s, interface %d\n", version()->text, version()->interface_version);
    return 0;
}
