#pragma once
// A user who clicks, double-clicks, right-clicks and types at random in the program's
// real windows, as a user can: while a message box or a menu is open only it takes
// input, and while a handler runs (a wait, a flash) nothing does.

#include <QObject>
#include <QWidget>
#include <functional>
#include <random>
#include <vector>

namespace zentrova::exercise {

class RandomUser {
public:
    // windows: the program's windows; busy: whether a handler is running.
    RandomUser(std::mt19937& random, std::function<std::vector<QWidget*>()> windows,
               std::function<bool()> busy);

    // One event, when one can be given now. Returns whether one was given.
    bool act();

private:
    QWidget* pickWindow();
    QWidget* pickWidget(QWidget* window);
    void click(QWidget* target);
    void doubleClick(QWidget* target);
    void rightClick(QWidget* target);
    void key(QWidget* target);
    QPoint somewhere(const QWidget* target);

    std::mt19937& random_;
    std::function<std::vector<QWidget*>()> windows_;
    std::function<bool()> busy_;
};

} // namespace zentrova::exercise
