// The entry point of Pellumo.
#include <QCoreApplication>
#include <QStringList>

#include "startup/pellumo_startup.h"

namespace pellumo {

class Program {
public:
    // The command line is not read: the start-up runs without arguments.
    static int Main(const QStringList&) {
        PellumoStartup startup;
        return startup.Run();
    }
};

}  // namespace pellumo

int main(int argc, char** argv) {
    // The program file's version, as the windows and the error report show it.
    QCoreApplication::setApplicationVersion(QStringLiteral(PELLUMO_VERSION));
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return pellumo::Program::Main(arguments);
}
