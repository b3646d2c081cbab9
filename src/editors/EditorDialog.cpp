/*
 * The common base of the editor dialogs: fixed colours, OK and cancel buttons, factories for
 * controls, two ready layouts, and its own handling of Enter and Escape. A subclass calls
 * createOkCancel(), builds its fields, and passes them to one of the arrange functions, which
 * installs the dialog's layout and fixes its size. OK then asks the subclass's store() whether the
 * dialog may close.
 */
#include "editors/EditorDialog.h"

#include "platform/Twips.h"

#include <QVBoxLayout>

#include <QHBoxLayout>

#include "document/LabelDocument.h"
#include "platform/SystemColors.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

QColor SystemWindowColor() { return ResolveColor(SystemColor::WindowBackground); }

void AlignButtons::load(qint16 align)
{
    // In an exclusive group, checking one button clears the others, while unchecking the checked
    // one has no effect. A value outside 0 to 2 therefore leaves the selection as it was.
    optL->setChecked(align == 0);
    optC->setChecked(align == 1);
    optR->setChecked(align == 2);
}

qint16 AlignButtons::value() const
{
    if (optL->isChecked())
        return 0;
    if (optC->isChecked())
        return 1;
    // Right is also the answer when no button is checked.
    return 2;
}

QComboBox* MakeTypableCombo(QWidget* parent, const QString& name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    // Must come first: a combo box has no line edit until it is editable, and the calls below that
    // use lineEdit() need one.
    c->setEditable(true);
    // Without this, Enter would add the typed text to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    // The built-in completer fills in matching entries while typing, so a 7 could become 74min.
    c->setCompleter(nullptr);
    c->setMaxVisibleItems(12);
    // Qt selects the entry a typed text matches when typing ends (Enter, focus
    // out); typed text must stay text.
    QObject::disconnect(c->lineEdit(), &QLineEdit::returnPressed, c, nullptr);
    QObject::disconnect(c->lineEdit(), &QLineEdit::editingFinished, c, nullptr);
    return c;
}

EditorDialog::EditorDialog(const QString& objectName, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Fixed colours: black texts on yellow, whatever the desktop theme.
    QPalette pal = StandardPalette();
    pal.setColor(QPalette::Window, kEditorYellow);
    setPalette(pal);
    setAutoFillBackground(true);
}

void EditorDialog::createOkCancel(bool okIsDefault)
{
    m_okIsDefault = okIsDefault;
    m_ok = makeButton(QStringLiteral("cmdOK"), tr("了解"));
    m_cancel = makeButton(QStringLiteral("cmdNG"), tr("取消"));
    m_ok->setDefault(okIsDefault);
    // Cancel goes straight to reject(), so store() runs for OK alone.
    connect(m_ok, &QPushButton::clicked, this, &EditorDialog::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void EditorDialog::onOk()
{
    // When store() returns false the dialog stays open with the input as typed.
    if (store())
        accept();
}

QPushButton* EditorDialog::makeButton(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Enter is dispatched by keyPressEvent, so Qt must not pick a default of its own.
    b->setAutoDefault(false);
    QPalette pal = b->palette();
    pal.setColor(QPalette::Window, SystemWindowColor());
    b->setPalette(pal);
    return b;
}

QLabel* EditorDialog::makeLabel(const QString& text, const QColor& background)
{
    auto* l = new QLabel(text, this);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    // A label does not paint its background by itself; without this the colour set above would not
    // show.
    l->setAutoFillBackground(true);
    // Keeps the coloured area to the size of the text instead of filling the layout cell.
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return l;
}

AlignButtons EditorDialog::makeAlignButtons()
{
    AlignButtons a;
    // Radio buttons with the same parent exclude one another, so other radio buttons placed
    // directly in this dialog would join this group unless given a parent or button group of their
    // own.
    auto make = [this](const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, this);
        r->setObjectName(QString::fromLatin1(name));
        standInWindowColor(r);
        return r;
    };
    a.optL = make("optL", tr("左"));
    a.optC = make("optC", tr("中央"));
    a.optR = make("optR", tr("右"));
    return a;
}

QPlainTextEdit* EditorDialog::makeTextArea(const QString& name)
{
    auto* t = new QPlainTextEdit(this);
    t->setObjectName(name);
    // Tab moves to the next control instead of entering a tab character.
    t->setTabChangesFocus(true);
    return t;
}

void EditorDialog::standInWindowColor(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, SystemWindowColor());
    w->setPalette(pal);
    w->setBackgroundRole(QPalette::Window);  // a button's own role is the button colour
    w->setAutoFillBackground(true);
}

void EditorDialog::fixSize()
{
    auto* root = qobject_cast<QBoxLayout*>(layout());
    if (!root)
        return;
    // At least as wide as the caption needs, so the window manager shows it whole.
    if (root->direction() == QBoxLayout::TopToBottom || root->direction() == QBoxLayout::BottomToTop) {
        // The root layout adds its margins to the spacer, so they are taken off first: a caption
        // needing 300 with margins of 9 on both sides gives a spacer of 282. In a horizontal
        // layout the spacer would add to the width of the fields instead of setting a minimum,
        // hence the direction check.
        root->addSpacerItem(new QSpacerItem(CaptionWidth(windowTitle(), font()) - root->contentsMargins().left() -
                                                root->contentsMargins().right(),
                                            0, QSizePolicy::Fixed, QSizePolicy::Fixed));
    }
    // The window now follows the layout's size hint and the user cannot resize it.
    root->setSizeConstraint(QLayout::SetFixedSize);
}

void EditorDialog::arrangeButtonColumn(QLayout* fields, std::initializer_list<QPushButton*> buttons, int gap)
{
    auto* column = new QVBoxLayout;
    for (QPushButton* b : buttons)
        column->addWidget(b);
    // Keeps the buttons at the top when the fields are taller than the column.
    column->addStretch();
    auto* row = new QHBoxLayout;
    row->addLayout(fields);
    row->addSpacing(gap);
    row->addLayout(column);
    // Becomes the dialog's own layout. A widget takes only one, so a dialog calls one arrange
    // function, once.
    auto* root = new QVBoxLayout(this);
    root->addLayout(row);
    fixSize();
}

void EditorDialog::arrangeButtonRow(QLayout* fields, RowButtons buttons)
{
    const bool centred = buttons == RowButtons::Centred;
    auto* row = new QHBoxLayout;
    // The stretches on both sides hold the buttons at their own width in the middle; without them
    // the buttons share the whole row.
    if (centred)
        row->addStretch();
    row->addWidget(okButton());
    row->addWidget(cancelButton());
    if (centred)
        row->addStretch();
    auto* root = new QVBoxLayout(this);
    root->addLayout(fields);
    root->addSpacing(6);
    root->addLayout(row);
    fixSize();
}

void EditorDialog::chainTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* before = nullptr;
    // Links neighbours in pairs: a, b, c gives a to b, then b to c. A single widget changes
    // nothing.
    for (QWidget* w : widgets) {
        if (before)
            setTabOrder(before, w);
        before = w;
    }
}

void EditorDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Accepting the key here keeps QDialog from closing the dialog on Escape.
        event->accept();  // no button answers Escape
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button wins over the default, so Enter on cancel cancels. From other controls
        // Enter presses OK only if createOkCancel() was told so. A text area uses Enter for its
        // line breaks, so that key press does not arrive here.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget())) {
            b->click();
        } else if (m_okIsDefault && m_ok) {
            m_ok->click();
        }
        // Accepted even when nothing was clicked, and not passed to QDialog, which would look for
        // a default button itself.
        event->accept();
        return;
    default: QDialog::keyPressEvent(event);
    }
}
