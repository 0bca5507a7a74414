// drillbook-lint LESSON_DIR: checks a lesson without running it and prints what is wrong,
// one GCC-style line a finding. Exit status 1 when there is an error, 2 on wrong usage.
#include <filesystem>
#include <iostream>

#include "LessonLinter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: drillbook-lint LESSON_DIR\n";
        return 2;
    }
    if (!std::filesystem::is_directory(argv[1])) {
        std::cerr << "drillbook-lint: " << argv[1] << ": not a folder\n";
        return 2;
    }
    const auto diagnostics = drillbook::lint::LintLesson(argv[1], {});
    for (const auto& diagnostic : diagnostics) std::cout << diagnostic.ToString() << '\n';
    return drillbook::lint::HasErrors(diagnostics) ? 1 : 0;
}
