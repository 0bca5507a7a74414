// A host of the Drillbook component: a window in which the person opens lesson folders by a
// dialog and drills them. It writes the tool's calls on its manager to standard output.
#include <drillbook/lessonfolder/StaleRecordings.h>

#include <QApplication>

#include <exception>
#include <iostream>

#include "ComponentLibrary.h"
#include "LessonWindow.h"

int main(int argc, char** argv) {
    // The application comes before the component's first tool.
    QApplication application(argc, argv);
    drillbook::host::RemoveStaleRecordings();
    try {
        const ComponentLibrary component;
        LessonWindow window(component);
        window.show();
        return application.exec();
    } catch (const std::exception& error) {
        std::cerr << "third-party-host: " << error.what() << std::endl;
        return 2;
    }
}
