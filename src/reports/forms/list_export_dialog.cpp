/*
 * Asks where a list is to be saved and writes its rows there as lines of text. The exports collect
 * lines, get a path by way of VaelgEksportfil and VaelgGemfil, and end in gemEksportlinjer, which
 * turns a KvistError into a message. An empty string means cancelled or failed at each step, and
 * the callers stop on it. VaelgGemfil uses the answerer in the static slot when one is set,
 * otherwise the real dialog.
 */
#include "reports/forms/list_export_dialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <algorithm>

#include "foundation/comma_text.h"
#include "foundation/errors.h"
#include "foundation/hourglass.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/user_names.h"
#include "platform/gui/message_boxes.h"
#include "platform/reg_ini.h"
#include "platform/settings.h"
#include "reports/list_export.h"
#include "reports/report_texts.h"

namespace kvist {

namespace {

// Created at first use, so it is ready even for a caller that runs during static initialisation.
// An empty function means that the real dialog is shown.
GemFilDialogFn& eksportDialogSvar() {
    static GemFilDialogFn fn;
    return fn;
}

// Writes the lines to the chosen file; a fault is told naming the file and gives no name.
QString gemEksportlinjer(const QStringList& linjer, const QString& filnavn) {
    if (filnavn.isEmpty()) return {};
    try {
        // Declared inside the try so that the hourglass is gone before the message box in the
        // catch opens.
        const Timeglas timeglas;
        GemLinjerIFil(linjer, filnavn);
        return filnavn;
    } catch (const KvistError& e) {
        AktivBeskedSvarer().Besked(e.message(), txt::Fejl(), MB_OK | MB_ICONERROR);
        return {};
    }
}

QString eksportCelle(const QAbstractItemModel* m, int r, int k) {
    return m->index(r, k).data(Qt::DisplayRole).toString();
}

// The count for a suggested name follows the rows that will be written: 3 selected of 40 gives 3,
// none selected gives 40, and no list or model gives 0.
int eksportAntal(const QAbstractItemView* liste, const QList<int>& valgte) {
    if (!valgte.isEmpty()) return int(valgte.size());
    return liste && liste->model() ? liste->model()->rowCount() : 0;
}

} // namespace

QString VisGemDialog(QWidget* parent, const QString& titel, const QString& mappe, const QString& forslag,
                     const QString& filter, const QString& endelse) {
    QFileDialog d(parent, titel, mappe, filter);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.selectFile(forslag);
    d.setDefaultSuffix(endelse);
    // The default ending follows the chosen filter: "liste" becomes "liste.xlsx" under the
    // workbook filter, and gets endelse again when the user switches back.
    QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d, endelse](const QString& valgt) {
        d.setDefaultSuffix(valgt.contains(QLatin1String("xlsx")) ? QStringLiteral("xlsx") : endelse);
    });
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().constFirst();
}

GemFilDialogFn SaetEksportDialog(GemFilDialogFn fn) {
    GemFilDialogFn foer = std::move(eksportDialogSvar());
    // A moved-from std::function has no defined content, so the slot is filled at once, before
    // anyone can read it. Passing an empty function brings the real dialog back.
    eksportDialogSvar() = std::move(fn);
    return foer;
}

QString Eksportmappe() {
    const QString mappe =
        RegIni().readString(QString::fromLatin1(IndstillingSektion), QStringLiteral("Eksportmappe"), QString());
    // QDir takes an empty path as the current directory, which exists, so a blank setting has to
    // be ruled out before the folder is tested.
    if (!mappe.trimmed().isEmpty() && QDir(mappe).exists()) return mappe;
    return GetMyDocumentsFolder();
}

QString VaelgEksportfil(QWidget* parent, const QString& forslag, const QString& titel) {
    const QString mappe = Eksportmappe();
    // VisGemDialog knows the workbook entry by the letters "xlsx" in its pattern, so they must
    // stay there. The text entry comes first, in line with the default ending "txt".
    const QString filter = txt::KommasepareretTekstfil() + QStringLiteral(" (*.txt);;") + txt::Excelfil() +
                           QStringLiteral(" (*.xlsx)");
    const QString t = titel.isEmpty() ? txt::GemIFilTitel() : titel;
    return VaelgGemfil(parent, t, mappe, forslag, filter, QStringLiteral("txt"));
}

QString VaelgGemfil(QWidget* parent, const QString& titel, const QString& mappe, const QString& forslag,
                    const QString& filter, const QString& endelse) {
    // An answerer is not given endelse, so it must return a name that already has its extension.
    const QString fil = eksportDialogSvar() ? eksportDialogSvar()(parent, titel, mappe, forslag, filter)
                                            : VisGemDialog(parent, titel, mappe, forslag, filter, endelse);
    if (fil.isEmpty()) return fil;
    // The dialog asked about the very name it gave back; a file of that name in another letter case
    // (the same file where the folder ignores case) is asked about before it is replaced, and a name
    // the folder cannot hold is told.
    return FilTilGem(fil, true, titel, AktivBeskedSvarer());
}

// filnavn is both the suggestion and the answer; it keeps its old value when the user cancels.
bool GemListeIFil(QWidget* parent, QString& filnavn) {
    const QString valgt = VaelgEksportfil(parent, EksportForslag(filnavn));
    if (valgt.isEmpty()) return false;
    filnavn = valgt;
    return true;
}

QList<int> ValgteRaekker(const QAbstractItemView* liste) {
    QList<int> r;
    if (!liste || !liste->selectionModel()) return r;
    // selectedRows counts a row only when all its columns are selected, so a single marked cell
    // gives nothing.
    for (const QModelIndex& i : liste->selectionModel()->selectedRows())
        r << i.row();
    // The selection comes in no fixed order, and unique removes only equal neighbours, so the sort
    // must come first: 5, 2, 5 becomes 2, 5.
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

QString GemListevisningIFil(QWidget* parent, const QAbstractItemView* liste, const QString& filnavn) {
    QString fil = filnavn;
    if (!GemListeIFil(parent, fil)) return {};
    QStringList linjer;
    if (const QAbstractItemModel* m = liste ? liste->model() : nullptr) {
        QStringList titler;
        for (int k = 0; k < m->columnCount(); ++k)
            titler << m->headerData(k, Qt::Horizontal).toString();
        linjer << SkrivKommatekst(titler);
        // rowCount and index are called without a parent, so only the top level of a tree model is
        // written.
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList felter;
            for (int k = 0; k < m->columnCount(); ++k)
                felter << eksportCelle(m, r, k);
            linjer << SkrivKommatekst(felter);
        }
    }
    return gemEksportlinjer(linjer, fil);
}

QString GemPosteringerIFil(QWidget* parent, const TPosteringsListe& poster, const QString& filnavn,
                           const std::function<QString(qint64 konto)>& kontoNavn) {
    QString fil = filnavn;
    if (!GemListeIFil(parent, fil)) return {};
    return gemEksportlinjer(Posteringslinjer(poster, kontoNavn), fil);
}

QString GemListeRaekkerIFil(QWidget* parent, const QAbstractItemView* liste, const QStringList& linjer,
                            const QString& navneord) {
    // Read before the dialog opens, so that the count in the suggested name and the rows written
    // come from the same selection.
    const QList<int> valgte = ValgteRaekker(liste);
    const QString fil =
        VaelgEksportfil(parent, QStringLiteral("%1 %2").arg(eksportAntal(liste, valgte)).arg(navneord));
    if (fil.isEmpty()) return {};
    return gemEksportlinjer(ValgteEllerAlleLinjer(linjer, valgte), fil);
}

QString EksporterListevisning(QWidget* parent, const QAbstractItemView* liste, const QString& titel) {
    const QList<int> valgte = ValgteRaekker(liste);
    const QString fil = VaelgEksportfil(parent, QStringLiteral("%1, %2").arg(titel).arg(eksportAntal(liste, valgte)));
    if (fil.isEmpty()) return {};
    QStringList linjer;
    if (const QAbstractItemModel* m = liste ? liste->model() : nullptr) {
        QList<int> raekker = valgte;
        // No selection stands for every row, so the list is filled with 0 up to the last row and
        // one loop serves both cases.
        if (raekker.isEmpty())
            for (int r = 0; r < m->rowCount(); ++r)
                raekker << r;
        // as_const keeps the loop from detaching the shared Qt list, which would copy it.
        for (const int r : std::as_const(raekker)) {
            QStringList felter;
            for (int k = 0; k < m->columnCount(); ++k)
                felter << eksportCelle(m, r, k);
            linjer << SkrivKommatekst(felter);
        }
    }
    return gemEksportlinjer(linjer, fil);
}

QString GemKortIFil(QWidget* parent, const QAbstractItemView* kortliste, const QStringList& visteKort) {
    return GemListeRaekkerIFil(parent, kortliste, visteKort, QStringLiteral("kartotekskort"));
}

QString GemVarerIFil(QWidget* parent, const QAbstractItemView* vareliste, const QStringList& visteVarer) {
    return GemListeRaekkerIFil(parent, vareliste, visteVarer, QStringLiteral("vare(r)"));
}

} // namespace kvist
