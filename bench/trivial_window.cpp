// The window bench/startup_time.sh sets qorv95's against: the least a Qt
// Widgets program with a Japanese interface shows (a main window, a menu and
// a line of Japanese text, at the size it asks for), so that what the two
// share (Qt, the platform plugin, a Japanese face) is left out of the difference.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    window.setCentralWidget(new QLabel(QStringLiteral("真夜中のミニディスク")));
    window.show();
    return app.exec();
}
