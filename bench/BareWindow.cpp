// The floor of the start-up script: a Qt program that shows one empty window, nothing more.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Window"));
    window.show();
    return QApplication::exec();
}
