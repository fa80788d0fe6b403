#include "close_on_signal.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>

namespace {

class CloseOnSignal : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { closeWindowsOnTerminationSignals(); }
};

// Each termination signal closes the window as its close box does, and the event loop ends with 0.
TEST_P(CloseOnSignal, SignalClosesTheWindowAndEndsTheLoopNormally)
{
    QWidget window;
    window.show();
    std::raise(GetParam());
    EXPECT_EQ(0, QApplication::exec());
    EXPECT_FALSE(window.isVisible());
}

// A termination signal while a Yes/No question is open answers it No, never Yes.
TEST_P(CloseOnSignal, SignalAnswersAnOpenQuestionNo)
{
    QTimer::singleShot(0, [] { std::raise(GetParam()); });
    EXPECT_EQ(QMessageBox::No, QMessageBox::question(nullptr, "Aethervane Plane Viewer", "Delete: x",
                                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes));
}

INSTANTIATE_TEST_SUITE_P(TerminationSignals, CloseOnSignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
