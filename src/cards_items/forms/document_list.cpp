/*
 * Shows a record's attached documents as rows of a list and lets the user open, add, rename and
 * delete them. The rows are the only store: Indlaes fills them from the record's field, and Felt
 * builds the field back from them, with the path and the marking kept in two hidden columns.
 * Buttons, menu and shortcuts go through shared actions, whose enabled state follows the selection
 * and the lock. Files are copied or deleted at once, while storing the field is left to the
 * caller, so an editor that is cancelled calls FjernUgemte with the stored field.
 */
#include "cards_items/forms/document_list.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "cards_items/cards_texts.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/texts.h"
#include "foundation/tables.h"

namespace kvist {

TDokumentliste::TDokumentliste(std::function<BeskedSvarer&()> svarer, QWidget* parent)
    : QWidget(parent), m_svarer(std::move(svarer)) {
    setObjectName(QStringLiteral("panDokumenter"));
    auto* dok = new QHBoxLayout(this);
    dok->setContentsMargins(0, 0, 0, 0);
    lwDok = new QTreeWidget(this);
    lwDok->setObjectName(QStringLiteral("lwDok"));
    lwDok->setColumnCount(4);
    lwDok->setHeaderLabels({QStringLiteral("Navn"), QStringLiteral("Type"), QStringLiteral("Sti"), QString()});
    // Columns 2 (path) and 3 (marking) are data, not display: Dokumenter reads them back, so their
    // positions must match tilfoejRaekke.
    lwDok->setColumnHidden(2, true);
    lwDok->setColumnHidden(3, true);
    lwDok->setRootIsDecorated(false);
    // With this policy Qt builds the context menu from the list's own actions, which is why they
    // are added to lwDok further down as well as to the panel.
    lwDok->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Double-click is left out of the edit triggers because it opens the document.
    lwDok->setEditTriggers(QAbstractItemView::EditKeyPressed);
    dok->addWidget(lwDok, 1);
    auto* knapper = new QVBoxLayout;
    auto handling = [&](const QString& tekst, const char* navn, const QKeySequence& tast) {
        auto* a = new QAction(tekst, this);
        a->setObjectName(QString::fromLatin1(navn));
        if (!tast.isEmpty()) {
            a->setShortcut(tast);
            // Limits the key to the panel and its children, so F2, F4 and Delete do not act while
            // the focus is elsewhere in the editor.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(a);
        return a;
    };
    actOpenDoc = handling(QString::fromUtf8("&Åbn"), "actOpenDoc", {});
    actAddDoc = handling(QString::fromUtf8("&Tilføj..."), "actAddDoc", {});
    actEditDoc = handling(QStringLiteral("Rediger..."), "actEditDoc", QKeySequence(Qt::Key_F2));
    actRemoveDoc = handling(QStringLiteral("&Slet"), "actRemoveDoc", QKeySequence(Qt::Key_F4));
    // Replaces the single F4 given above, so F4 has to be repeated here to stay in force beside
    // Delete.
    actRemoveDoc->setShortcuts({QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_Delete)});
    auto* skille = new QAction(this);
    skille->setSeparator(true);
    lwDok->addActions({actOpenDoc, skille, actAddDoc, actEditDoc, actRemoveDoc});
    auto knap = [&](QAction* a, const char* navn) {
        auto* b = new QPushButton(a->text(), this);
        b->setObjectName(QString::fromLatin1(navn));
        // In a dialog a push button is auto-default, and Enter in another field could then press
        // it.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // A button and its action both start enabled, so following the later changes is enough to
        // keep them alike.
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        knapper->addWidget(b);
        return b;
    };
    btnAdd = knap(actAddDoc, "btnAdd");
    btnRemove = knap(actRemoveDoc, "btnRemove");
    btnProperties = knap(actEditDoc, "btnProperties");
    knapper->addStretch();
    dok->addLayout(knapper);
    connect(actAddDoc, &QAction::triggered, this, [this] { TilfoejDokument(); });
    connect(actRemoveDoc, &QAction::triggered, this, [this] { SletDokument(); });
    connect(actOpenDoc, &QAction::triggered, this, [this] { AabnDokument(); });
    // Renaming edits the name column only; the file on disk and the hidden path stay as they are.
    connect(actEditDoc, &QAction::triggered, this, [this] {
        if (QTreeWidgetItem* i = lwDok->currentItem()) lwDok->editItem(i, 0);
    });
    connect(lwDok, &QTreeWidget::itemDoubleClicked, this, [this] { AabnDokument(); });
    connect(lwDok, &QTreeWidget::itemSelectionChanged, this, [this] { opdaterHandlinger(); });
    // Taken once, here. A caller that wants another folder must set it before Indlaes, which
    // points the entries at it.
    Dokumentmappe = DokumentMappe(globals().DataMappe);
    opdaterHandlinger();
}

// Replaces all rows. The paths are adjusted before the existence test, so an entry is only
// reported as gone if it is missing after that.
void TDokumentliste::Indlaes(const QString& felt) {
    lwDok->clear();
    std::vector<TKortDokument> dok = LaesKortDokumenter(felt);
    PegPaaDokumentMappe(dok, Dokumentmappe);
    for (const TKortDokument& d : dok) {
        // A file that is gone is told, and its entry stays in the list (marked so) and in the
        // record until the user deletes it: a link is never lost by opening and storing a record.
        if (!QFileInfo(d.Sti).isFile())
            m_svarer().Besked(txt::Udfyld(txt::DokumentetFindesIkke(), {QDir::toNativeSeparators(d.Sti)}), txt::Fejl(),
                              MB_OK | MB_ICONERROR);
        tilfoejRaekke(d);
    }
    opdaterHandlinger();
}

// Appends one row. The type column is worked out from the file and is not read back, so the text
// for a missing file never gets into the record's field.
void TDokumentliste::tilfoejRaekke(const TKortDokument& d) {
    auto* i = new QTreeWidgetItem(lwDok);
    i->setText(0, d.Navn);
    const bool findes = QFileInfo(d.Sti).isFile();
    i->setText(1, findes ? QMimeDatabase().mimeTypeForFile(d.Sti).comment() : txt::DokumentfilMangler());
    i->setText(2, d.Sti);
    i->setText(3, d.Markering);
    if (findes) i->setIcon(0, QFileIconProvider().icon(QFileInfo(d.Sti)));
    // Tree items are not editable by default, and editItem would have no effect without this flag.
    i->setFlags(i->flags() | Qt::ItemIsEditable);
}

// Gives the documents in row order, with names as renamed in the list and with entries whose file
// is gone.
std::vector<TKortDokument> TDokumentliste::Dokumenter() const {
    std::vector<TKortDokument> ud;
    for (int r = 0; r < lwDok->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* i = lwDok->topLevelItem(r);
        ud.push_back({i->text(0), i->text(2), i->text(3)});
    }
    return ud;
}

QString TDokumentliste::Felt() const {
    return SkrivKortDokumenter(Dokumenter());
}

// Has to be called while the rows still hold the additions, since they tell which documents were
// attached. If the stored field names A and the list holds A and B, B's copy is the one to go.
void TDokumentliste::FjernUgemte(const QString& gemtFelt) const {
    FjernUgemteDokumenter(Dokumenter(), gemtFelt, Dokumentmappe);
}

void TDokumentliste::SaetLaast(bool laast) {
    m_laast = laast;
    opdaterHandlinger();
}

void TDokumentliste::opdaterHandlinger() {
    // Opening, renaming and deleting need exactly one selected row; adding needs none.
    const bool en = lwDok->selectedItems().size() == 1;
    for (QAction* a : {actOpenDoc, actEditDoc, actRemoveDoc})
        a->setEnabled(en);
    actAddDoc->setEnabled(!m_laast);
    // Comes after the loop, which may just have enabled deletion for the selected row.
    if (m_laast) actRemoveDoc->setEnabled(false);
}

// The name is asked for before the copy is made, so cancelling at any box leaves no file behind
// and no row.
void TDokumentliste::TilfoejDokument() {
    if (m_laast) return;
    const QString kilde = VaelgDokumentfil
                              ? VaelgDokumentfil()
                              : QFileDialog::getOpenFileName(
                                    this, QString::fromUtf8("Tilføj dokument"), QString(),
                                    QStringLiteral("Alle filer (*);;Dokumenter (*.doc);;Excel (*.xl*);;Grafik (*.bmp *.gif "
                                                   "*.jpg* *.tif);;Tekst (*.txt *.csv);;Websider (*.htm* *.xml)"));
    if (kilde.isEmpty()) return;
    // The name proposed is the one the copy will have, without its extension.
    const QString fri = UnikDokumentnavn(AddBackslash(Dokumentmappe) + QFileInfo(kilde).fileName(), m_svarer());
    if (fri.isEmpty()) return;
    // Drops the last extension only: "rapport.v2.pdf" is proposed as "rapport.v2".
    QString navn = QFileInfo(fri).completeBaseName();
    if (!m_svarer().IndBoks(QStringLiteral("Beskrivelse"), QStringLiteral("Navn:"), QStringLiteral("OK"),
                            txt::Annuller(), navn, false))
        return;
    const QString kopi = KopierIDokumentMappe(kilde, Dokumentmappe, m_svarer());
    if (kopi.isEmpty()) return;
    tilfoejRaekke({navn, kopi, QStringLiteral("0")});
    // The new row is the last one. Making it current also selects it, so the commands apply to it
    // at once.
    lwDok->setCurrentItem(lwDok->topLevelItem(lwDok->topLevelItemCount() - 1));
}

void TDokumentliste::SletDokument() {
    const QList<QTreeWidgetItem*> valgte = lwDok->selectedItems();
    // Tested here too, as the method is public and can be called without going through the
    // disabled action.
    if (valgte.size() != 1 || m_laast) return;
    QTreeWidgetItem* i = valgte.first();
    if (m_svarer().Besked(
            QString::fromUtf8("Ønsker du at slette \"%1\"?\r\n\r\nHvis du trykker Ja, forsvinder dokumentet "
                              "fra datamappen og kan ikke genskabes.\r\n\r\nHvis det er en fejl, skal du "
                              "trykke Nej, og derimod åbne dokumentet, og gemme dokumentet et andet sted.")
                .arg(i->text(0)),
            QStringLiteral("Slet"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // Only a file of the documents folder is deleted; a link to a file elsewhere just goes from the list.
    if (ErIDokumentMappe(i->text(2), Dokumentmappe)) QFile::remove(i->text(2));
    // Deleting the item also takes it out of the list, so its path has to be used before this.
    delete i;
    opdaterHandlinger();
}

void TDokumentliste::AabnDokument() {
    const QList<QTreeWidgetItem*> valgte = lwDok->selectedItems();
    // A double-click comes straight here without passing the action, so the selection is tested
    // again.
    if (valgte.size() != 1) return;
    const QString sti = valgte.first()->text(2);
    if (!QFileInfo(sti).isFile()) {
        m_svarer().Besked(txt::Udfyld(txt::DokumentetFindesIkke(), {QDir::toNativeSeparators(sti)}), txt::Fejl(),
                          MB_OK | MB_ICONERROR);
        return;
    }
    // Only a file inside the data folder's documents folder is handed to the desktop.
    if (!ErIDokumentMappe(sti, Dokumentmappe)) {
        m_svarer().Besked(QStringLiteral("Kvistborg åbner kun dokumenter i mappen %1.")
                              .arg(QDir::toNativeSeparators(Dokumentmappe)),
                          txt::Fejl(), MB_OK | MB_ICONWARNING);
        return;
    }
    // A handler that is set replaces the desktop's opening altogether; both get a path that has
    // passed the two tests above.
    if (AabnFil)
        AabnFil(sti);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(sti));
}

} // namespace kvist
