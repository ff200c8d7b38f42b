#pragma once
// Answers the next modal dialog of a kind once it opens, and fails the test when it never
// did: a test of "Esc asks first" must not pass because Esc stopped asking.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kelvo::testing {

template <typename Dialog> class [[nodiscard]] ModalAnswer {
public:
    // `what` names the dialog in the failure; `answer` looks at it and answers it.
    ModalAnswer(std::string what, std::function<void(Dialog&)> answer)
        : what_(std::move(what)), answered_(std::make_shared<bool>(false)),
          watch_(std::make_unique<QTimer>()) {
        // Looked for from the event loop, which a modal dialog runs: it may open at once or
        // after a queued step.
        watch_->setInterval(kLookEveryMillis);
        QObject::connect(watch_.get(), &QTimer::timeout,
                         [answered = answered_, answer = std::move(answer), watch = watch_.get()] {
                             auto* dialog =
                                 qobject_cast<Dialog*>(QApplication::activeModalWidget());
                             if (!dialog || *answered) return;
                             *answered = true;
                             watch->stop();
                             answer(*dialog);
                         });
        watch_->start();
    }
    ~ModalAnswer() {
        if (answered_) {
            EXPECT_TRUE(*answered_) << what_ << " never opened";
        }
    }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;
    ModalAnswer(ModalAnswer&&) = default;

    // Whether the dialog has opened and been answered.
    bool answered() const { return *answered_; }
    // Waits for it: a prompt a key asks for opens once the key has been handled.
    bool waitAnswered() const {
        return QTest::qWaitFor([answered = answered_] { return *answered; });
    }

private:
    static constexpr int kLookEveryMillis = 5;
    std::string what_;
    std::shared_ptr<bool> answered_;
    std::unique_ptr<QTimer> watch_;
};

} // namespace kelvo::testing
