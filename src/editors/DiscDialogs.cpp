/*
 * Three dialogs that each edit one or two fields of a LabelDocument, held by reference, so the
 * document must outlive them. A constructor creates the buttons and controls, has the EditorDialog
 * base lay them out, and then fills in the document's values. OK runs store(), which writes the
 * values back and returns true, so the dialog closes; cancelling leaves the document untouched.
 */
#include "editors/DiscDialogs.h"

#include "document/LabelDocument.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The stored text while the box holds what it showed of it (the box may have
// cut it, or changed its line ends), else what the box holds.
QString keptText(const QString& typed, const QString& shown, const QString& stored)
{
    // The contents are compared, not an edited flag, so a change the user has typed back also
    // counts as unchanged. With 40,000 characters stored and 32,767 shown, an untouched box
    // returns all 40,000.
    return typed == shown ? stored : typed;
}

}  // namespace

TimeSourceDialog::TimeSourceDialog(LabelDocument& doc, QWidget* parent)
    : EditorDialog(QStringLiteral("frmTandS"), tr("時間と音源の設定"), parent), m_doc(doc)
{
    // Must come before arrangeButtonRow(), which places the two buttons made here.
    createOkCancel(true);
    m_cmbTime = MakeTypableCombo(this, QStringLiteral("cmbTime"));
    m_cmbSource = MakeTypableCombo(this, QStringLiteral("cmbSource"));
    m_cmbTime->setFixedWidth(130);
    m_cmbSource->setFixedWidth(130);

    auto* fields = new QGridLayout;
    fields->addWidget(makeLabel(tr("時間:"), kEditorYellow), 0, 0);
    fields->addWidget(m_cmbTime, 0, 1);
    fields->addWidget(makeLabel(tr("音源:"), kEditorYellow), 1, 0);
    fields->addWidget(m_cmbSource, 1, 1);

    arrangeButtonRow(fields);
    m_cmbTime->setFocus();

    // Filling an empty editable combo box puts its first entry into the edit field. The document's
    // text is therefore set afterwards; otherwise an empty time would appear as 30min.
    m_cmbTime->addItems(kTimeEntries);
    m_cmbSource->addItems(kSourceEntries);
    m_cmbTime->setEditText(doc.DiscTime);
    m_cmbSource->setEditText(doc.SourceName);
    // Read back from the box, not copied from the document, so that store() compares like with
    // like when the box altered the text.
    m_timeShown = m_cmbTime->currentText();
    m_sourceShown = m_cmbSource->currentText();
}

bool TimeSourceDialog::store()
{
    m_doc.DiscTime = keptText(m_cmbTime->currentText(), m_timeShown, m_doc.DiscTime);
    m_doc.SourceName = keptText(m_cmbSource->currentText(), m_sourceShown, m_doc.SourceName);
    return true;
}

RearDialog::RearDialog(LabelDocument& doc, QWidget* parent)
    : EditorDialog(QStringLiteral("frmRear"), tr("背表紙の設定"), parent), m_doc(doc)
{
    createOkCancel(true);
    m_txtRear = new QLineEdit(this);
    m_txtRear->setObjectName(QStringLiteral("txtRear"));
    m_txtRear->setFixedWidth(260);
    m_cmbSeal = new QComboBox(this);
    m_cmbSeal->setObjectName(QStringLiteral("cmbSeal"));
    m_cmbSeal->setFixedWidth(90);

    auto* fields = new QGridLayout;
    fields->addWidget(makeLabel(tr("ﾀｲﾄﾙ:"), kEditorPaleYellow), 0, 0);
    fields->addWidget(m_txtRear, 0, 1, Qt::AlignLeft);
    fields->addWidget(makeLabel(tr("MDｼｰﾙ数:"), kEditorPaleYellow), 1, 0);
    fields->addWidget(m_cmbSeal, 1, 1, Qt::AlignLeft);

    arrangeButtonRow(fields, RowButtons::Centred);
    m_txtRear->setFocus();

    m_txtRear->setText(doc.RearTitle);
    m_rearShown = m_txtRear->text();
    // The row number is the seal count itself, so the order of kSealEntries must not change.
    for (const char* entry : kSealEntries)
        m_cmbSeal->addItem(tr(entry));
    // A count outside the list (a damaged file) selects nothing and is kept unless changed.
    m_cmbSeal->setCurrentIndex(
        doc.SealCount >= 0 && doc.SealCount < qint16(std::size(kSealEntries)) ? doc.SealCount : -1);
}

bool RearDialog::store()
{
    m_doc.RearTitle = keptText(m_txtRear->text(), m_rearShown, m_doc.RearTitle);
    // With no row selected the index is -1 and the stored count stays: a 7 from the file is still
    // 7 after OK.
    if (m_cmbSeal->currentIndex() >= 0)
        m_doc.SealCount = qint16(m_cmbSeal->currentIndex());
    return true;
}

ShapeDialog::ShapeDialog(LabelDocument& doc, QWidget* parent)
    : EditorDialog(QStringLiteral("frmKeijou"), tr("形状の設定"), parent), m_doc(doc)
{
    createOkCancel(true);
    auto make = [this](const char* name, const QString& caption) {
        auto* r = new QRadioButton(caption, this);
        r->setObjectName(QString::fromLatin1(name));
        standInWindowColor(r);
        return r;
    };
    m_optYoko = make("optYoko", tr("横長シール"));
    m_optTate = make("optTate", tr("縦長シール"));
    m_optMini = make("optMini", tr("ミニシール"));

    auto* options = new QVBoxLayout;
    options->addWidget(makeLabel(tr("ﾀｲﾄﾙ･ｼｰﾙの形状:"), kEditorYellow));
    // The buttons share the dialog as parent, which makes them exclude one another without a
    // button group.
    for (QRadioButton* r : {m_optYoko, m_optTate, m_optMini})
        options->addWidget(r);
    options->addStretch();

    arrangeButtonColumn(options, {okButton(), cancelButton()}, 12);

    // 0 is the wide seal, 1 the tall one, and any other value selects the mini seal, so one button
    // is checked from the start.
    if (doc.SealShape == 0)
        m_optYoko->setChecked(true);
    else if (doc.SealShape == 1)
        m_optTate->setChecked(true);
    else
        m_optMini->setChecked(true);
    (m_optYoko->isChecked() ? m_optYoko : m_optTate->isChecked() ? m_optTate : m_optMini)->setFocus();
}

bool ShapeDialog::store()
{
    // The reverse of the mapping in the constructor; the mini seal is written as 2 whatever other
    // number selected it.
    m_doc.SealShape = static_cast<qint16>(m_optTate->isChecked() ? 1 : m_optYoko->isChecked() ? 0 : 2);
    return true;
}
