// The floor Kelvo's start-up is measured against: a bare Qt window with a Chinese menu
// bar and a text box, started the same way.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTextEdit>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title :
         {"单字练习(&O)", "词组练习(&M)", "文章录入(&F)", "功能(&S)", "帮助(&H)"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("退出"));
    auto* text = new QTextEdit(&window);
    text->setPlainText(QStringLiteral("清晨六点，窗外的天空刚刚泛白。"));
    window.setCentralWidget(text);
    window.resize(693, 462);
    window.show();
    return QApplication::exec();
}
