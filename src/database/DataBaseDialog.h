#pragma once

#include "database/LabelDatabase.h"
#include "document/LabelDocument.h"

#include <QDialog>
#include <functional>
#include <memory>

class MessageService;
class WaitIndicator;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The data control: first, previous, next and last around its caption.
class DataLabelBar : public QWidget {
    Q_OBJECT
public:
    explicit DataLabelBar(QWidget* parent = nullptr);
    QToolButton* first() const { return m_first; }
    QToolButton* previous() const { return m_previous; }
    QToolButton* next() const { return m_next; }
    QToolButton* last() const { return m_last; }
    QLabel* caption() const { return m_caption; }

private:
    QToolButton* m_first;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_last;
    QLabel* m_caption;
};

// frmDataBase: stores, searches, loads and deletes titles, indexes and
// spine titles; modeless beside the main window.
class DataBaseDialog : public QDialog {
    Q_OBJECT
public:
    // Opens the database at `path` (asking whether to create it when it is
    // missing) and builds the dialog; nullptr, after telling the user why,
    // when there is nothing to show. `loaded` redraws the preview. While
    // another program holds the file, `wait` shows the wait (the wait cursor
    // and a progress dialog over `parent` when none is given).
    static DataBaseDialog* Open(LabelDocument& doc, MessageService& messages, const QString& path,
                                std::function<void()> loaded, QWidget* parent = nullptr,
                                std::shared_ptr<WaitIndicator> wait = {});

    DataBaseDialog(LabelDocument& doc, MessageService& messages, std::unique_ptr<LabelDatabase> db,
                   std::function<void()> loaded, QWidget* parent = nullptr,
                   std::shared_ptr<WaitIndicator> wait = {});

    LabelDatabase& database() { return *m_db; }

    // The buttons' actions, also for the tests.
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();
    void searchFirst();   // Command5 "検索開始"
    void searchNext();    // Command1 "次を検索"
    void addRecord();     // Command2 "データベース追加"
    void loadRecord();    // Command3 "データベース読込"
    void deleteRecord();  // Command4 "データベース削除"

    // Stores an edit of Text1 into the record shown; false after a failure.
    bool storePendingEdit();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Edit { Stored, StoredAsNew, Failed };
    Edit storeEdit();
    // Stores the edit before a search; false when the search is not to run.
    bool storedBeforeSearch();
    void buildControls();
    void showCurrent();
    void report(const QString& what, const Failure& failure);
    template <typename Move>
    void navigate(Move move);
    // Every use of the database runs inside one: a wait it had ends with it.
    struct Using {
        explicit Using(DataBaseDialog& d) : dialog(d) { ++d.m_using; }
        ~Using();
        DataBaseDialog& dialog;
    };
    void endWait();
    void scheduleSearchPreparation(int ms);

    LabelDocument& m_doc;
    MessageService& m_messages;
    std::unique_ptr<LabelDatabase> m_db;
    std::function<void()> m_loaded;
    QPlainTextEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    DataLabelBar* m_dataLabel = nullptr;
    bool m_edited = false;
    bool m_showing = false;
    std::shared_ptr<WaitIndicator> m_wait;
    int m_using = 0;
    bool m_waited = false;
};
