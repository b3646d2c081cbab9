/*
 * Builds the CD group box and carries a disc from the chosen drive or image to the track list. A
 * successful read stores the disc and its source, refills the language box from the CD-Text blocks
 * and passes a track list to the show action. Picking another language repeats just that last step
 * from the stored disc. The lookup sends the stored disc ID with the server text and delivers its
 * result through the same action, so both depend on a disc having been read first.
 */
#include "editors/CdImportPanel.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CdImportPanel::CdImportPanel(const QStringList& drives, const QString& server, bool english, Actions actions,
                             QWidget* parent)
    : QGroupBox(tr("CD"), parent), m_actions(std::move(actions)), m_english(english)
{
    setObjectName(QStringLiteral("fraCd"));
    m_cmbDrive = new QComboBox(this);
    m_cmbDrive->setObjectName(QStringLiteral("cmbDrive"));
    for (const QString& d : drives)
        m_cmbDrive->addItem(d, d);
    // The empty data marks this entry as the image choice; read() tells it from a drive by that
    // alone.
    m_cmbDrive->addItem(ImageItemText(), QString());
    m_cmdRead = new QPushButton(tr("読込"), this);
    m_cmdRead->setObjectName(QStringLiteral("cmdRead"));
    m_lblDiscId = new QLabel(tr("ディスク ID: -"), this);
    m_lblDiscId->setObjectName(QStringLiteral("lblDiscId"));
    m_lblDiscId->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cmbLanguage = new QComboBox(this);
    m_cmbLanguage->setObjectName(QStringLiteral("cmbLanguage"));
    m_cmbLanguage->setEnabled(false);
    m_cmdLookup = new QPushButton(tr("MusicBrainz で調べる"), this);
    m_cmdLookup->setObjectName(QStringLiteral("cmdLookup"));
    m_cmdLookup->setEnabled(false);
    auto* sent = new QLabel(tr("調べるときは、ディスク ID だけを MusicBrainz に送ります。"), this);
    sent->setObjectName(QStringLiteral("lblSent"));
    m_txtServer = new QLineEdit(server, this);
    m_txtServer->setObjectName(QStringLiteral("txtServer"));

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("ドライブ:"), this));
    row->addWidget(m_cmbDrive, 1);
    row->addWidget(m_cmdRead);
    layout->addLayout(row);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(m_lblDiscId, 1);
    textRow->addWidget(new QLabel(tr("CD-Text:"), this));
    textRow->addWidget(m_cmbLanguage);
    layout->addLayout(textRow);
    auto* lookupRow = new QHBoxLayout;
    lookupRow->addWidget(m_cmdLookup);
    lookupRow->addWidget(sent, 1);
    layout->addLayout(lookupRow);
    auto* settings = new QGroupBox(tr("設定"), this);
    settings->setObjectName(QStringLiteral("fraSettings"));
    auto* settingsRow = new QHBoxLayout(settings);
    settingsRow->addWidget(new QLabel(tr("サーバー:"), settings));
    settingsRow->addWidget(m_txtServer, 1);
    layout->addWidget(settings);

    connect(m_cmdRead, &QPushButton::clicked, this, &CdImportPanel::read);
    connect(m_cmdLookup, &QPushButton::clicked, this, &CdImportPanel::lookUp);
    // activated fires for a choice by the user, not when readSource() clears and refills the box,
    // so no half-filled state is shown.
    connect(m_cmbLanguage, &QComboBox::activated, this, &CdImportPanel::showBlock);
}

QString CdImportPanel::ImageItemText() { return tr("イメージファイル..."); }

QString CdImportPanel::server() const { return m_txtServer->text().trimmed(); }

void CdImportPanel::read()
{
    QString source = m_cmbDrive->currentData().toString();
    if (source.isEmpty()) {
        source = m_actions.chooseImage ? m_actions.chooseImage() : QString();
        if (source.isEmpty())
            return;
    }
    readSource(source);
}

void CdImportPanel::readSource(const QString& source)
{
    // A missing read action counts as a failed read and leaves the panel as it was.
    std::optional<Tracks::Cd::Disc> disc = m_actions.read ? m_actions.read(source) : std::nullopt;
    if (!disc)
        return;  // the message is said; what was shown stays
    m_disc = std::move(disc);
    m_source = source;
    m_lblDiscId->setText(
        tr("ディスク ID: %1").arg(m_disc->discId.isEmpty() ? QStringLiteral("-") : m_disc->discId));
    m_cmbLanguage->clear();
    for (const Tracks::Cd::TextBlock& b : m_disc->text)
        m_cmbLanguage->addItem(Tracks::Cd::LanguageName(b.language));
    // The placeholder takes row 0 while the block list is empty, so showBlock() finds the row out
    // of range and passes a null block.
    if (m_disc->text.empty())
        m_cmbLanguage->addItem(tr("なし"));
    const Tracks::Cd::TextBlock* chosen = Tracks::Cd::ChooseBlock(m_disc->text, m_english);
    // The rows follow the order of the blocks, so the distance from the first block is the row: a
    // pointer to the third block gives 2. This needs ChooseBlock to return a pointer into this
    // same list.
    if (chosen)
        m_cmbLanguage->setCurrentIndex(int(chosen - m_disc->text.data()));
    m_cmbLanguage->setEnabled(m_disc->text.size() > 1);
    m_cmdLookup->setEnabled(!m_disc->discId.isEmpty());
    // Setting the row in code emits no activated signal, so the first list has to be shown by this
    // call.
    showBlock();
}

void CdImportPanel::showBlock()
{
    if (!m_disc || !m_actions.show)
        return;
    const int i = m_cmbLanguage->currentIndex();
    const Tracks::Cd::TextBlock* block = i >= 0 && std::size_t(i) < m_disc->text.size()
                                             ? &m_disc->text[std::size_t(i)]
                                             : nullptr;
    m_actions.show(Tracks::Cd::ListFor(m_disc->toc, block), QFileInfo(m_source).fileName());
}

void CdImportPanel::lookUp()
{
    if (!m_disc || !m_actions.lookUp)
        return;
    // An empty result leaves the current list in place. The stored disc is not changed by a
    // lookup, so picking a language afterwards shows the CD-Text list again.
    const auto found = m_actions.lookUp(server(), m_disc->discId);
    if (found && m_actions.show)
        m_actions.show(*found, QStringLiteral("MusicBrainz: ") + m_disc->discId);
}
