#pragma once

#include "platform/QtCommonDialog.h"

#include <QDialog>
#include <functional>

// The real common-dialog backend, with each dialog answered by the test instead of the user.
class AnsweredBackend : public QtCommonDialogBackend {
public:
    using QtCommonDialogBackend::QtCommonDialogBackend;
    std::function<int(QDialog&)> answer;

protected:
    int runDialog(QDialog& dialog) override { return answer(dialog); }
};
