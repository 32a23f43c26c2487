/*
 * Keeps one shared record of the chosen printer and paper source, and one QPrinter that is made at
 * the first fetch and brought in line with the record at each fetch. Choosing a printer or a paper
 * source only writes to the record, so the QPrinter catches up at the next ProgramPrinter(). Queue
 * state and input slots are asked of CUPS directly. Saving and restoring copy the choice between
 * fields of the same record, so a second save replaces the first.
 */
#include "platform/gui/printer_setup.h"

#include "foundation/errors.h"
#include "foundation/texts.h"
#include "platform/gui/printer_texts.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace kvist {

namespace {

// Qt's own key for the CUPS options of a native print job (what its print dialog sets).
constexpr auto kPrinterCupsOptioner = QPrintEngine::PrintEnginePropertyKey(0xfe00);
// Upper bound on the slots read from CUPS: of 120 reported, the codes 1 to 100 can be chosen.
constexpr int kPrinterMaksBakker = 100;

// Handed out by reference, so that making and deleting the printer act on the same pointer.
QPrinter*& programPrinterPeger() {
    static QPrinter* printer = nullptr;
    return printer;
}

// Frees the program's printer with the application, before Qt's print plugins go.
void sletProgramPrinter() {
    delete programPrinterPeger();
    // The null makes a later fetch build a new printer instead of handing out the deleted one.
    programPrinterPeger() = nullptr;
}

} // namespace

TPrinterValg& ProgramPrinterValg() {
    static TPrinterValg valg;
    return valg;
}

QString AktuelPrinterNavn() {
    if (!ProgramPrinterValg().Navn.isEmpty()) return ProgramPrinterValg().Navn;
    if (QString standard = QPrinterInfo::defaultPrinterName(); !standard.isEmpty()) return standard;
    // Without a default printer a job goes to the first printer the print system lists.
    const QStringList navne = QPrinterInfo::availablePrinterNames();
    return navne.isEmpty() ? QString() : navne.constFirst();
}

namespace {

QString aktuelPrinterNavn() {
    return AktuelPrinterNavn();
}

bool printerErInstalleret(const QString& navn) {
    return !navn.isEmpty() && QPrinterInfo::availablePrinterNames().contains(navn);
}

// Puts the current paper source on a native printer as its CUPS option; other options of the job
// stay as they are.
void saetBakkePaaPrinter(QPrinter& printer, int kode) {
    // Other output formats have no CUPS job to carry the option.
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.printEngine()) return;
    QStringList optioner = printer.printEngine()->property(kPrinterCupsOptioner).toStringList();
    // The options are a flat list of name, value, name, value, hence the step of two; i + 1 keeps
    // a lone last name from being read as a pair. The old pair is removed first, or every fetch
    // would add one more.
    for (qsizetype i = 0; i + 1 < optioner.size(); i += 2) {
        if (optioner.at(i) == QLatin1String("media-source")) {
            optioner.remove(i, 2);
            break;
        }
    }
    // The code is 1-based: 2 takes bakker.at(1). With 0, or a code beyond the list, nothing is
    // added and the printer's own default applies.
    const auto bakker = PrinterBakker(printer.printerName());
    if (kode >= 1 && kode <= bakker.size())
        optioner << QStringLiteral("media-source") << bakker.at(kode - 1).first;
    // Written back even when no source was added, so that the removal above reaches the engine.
    printer.printEngine()->setProperty(kPrinterCupsOptioner, optioner);
}

QString printerFejl(const QString& grund, const QString& navn) {
    return txt::KunneIkkeInitialiserePrinter() + QStringLiteral("\n\n") + txt::Udfyld(grund, {navn});
}

} // namespace

void TjekPrinterKoe(const QString& navn) {
    const QByteArray n = navn.toUtf8();
    // A null name asks CUPS for the default printer. The byte array is a variable of its own
    // because CUPS reads straight from its buffer.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, n.isEmpty() ? nullptr : n.constData(), nullptr);
    if (!dest) {
        if (navn.isEmpty()) return; // no default printer: the job says that none is chosen
        throw KvistError(printerFejl(txt::PrinterFindesIkkeNavn(), navn));
    }
    const QString vist = navn.isEmpty() ? QString::fromUtf8(dest->name) : navn;
    // CUPS: 3 idle, 4 printing, 5 stopped.
    const char* tilstand = cupsGetOption("printer-state", dest->num_options, dest->options);
    // cupsGetOption gives pointers into dest, so both answers are turned into bools before dest is
    // freed. An option the queue does not report is null and counts as no obstacle.
    const char* modtager = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool standset = tilstand && QByteArray(tilstand) == "5";
    const bool afviser = modtager && (QByteArray(modtager) == "false" || QByteArray(modtager) == "0");
    cupsFreeDests(1, dest);
    if (standset) throw KvistError(printerFejl(txt::PrinterStandset(), vist));
    if (afviser) throw KvistError(printerFejl(txt::PrinterAfviser(), vist));
}

void TjekProgramPrinter() {
    TjekPrinterKoe(aktuelPrinterNavn());
}

QPrinter& ProgramPrinter() {
    QPrinter*& printer = programPrinterPeger();
    if (!printer) {
        printer = new QPrinter(QPrinter::HighResolution);
        // Registered together with the making of the printer, so fetching it again adds no further
        // clean-up.
        qAddPostRoutine(sletProgramPrinter);
    }
    const QString navn = aktuelPrinterNavn();
    // A printer installed after the program's printer was made (then Qt's PDF device) is printed on
    // as a printer.
    if (!navn.isEmpty() && printer->outputFormat() != QPrinter::NativeFormat && printer->outputFileName().isEmpty() &&
        printerErInstalleret(navn))
        printer->setOutputFormat(QPrinter::NativeFormat);
    if (!navn.isEmpty() && printer->printerName() != navn) printer->setPrinterName(navn);
    // Done at every fetch, because SetTray only stores the code and a change of printer gives the
    // code another slot list.
    saetBakkePaaPrinter(*printer, ProgramPrinterValg().Bakke);
    return *printer;
}

void VaelgPrinter(const QString& navn) {
    ProgramPrinterValg().Navn = navn;
    // A code is a position in one printer's list, so it means nothing for the next printer.
    ProgramPrinterValg().Bakke = 0;
}

QStringList PrinterNavne() {
    return QPrinterInfo::availablePrinterNames();
}

void OpsaetPrinter(QPrinter& printer, int retning, int papirKode, int kopier, const QFont& skrift,
                   const QString& titel) {
    // Checked before anything is set, so a refused job leaves the printer as it was.
    if (printer.outputFormat() == QPrinter::NativeFormat) TjekPrinterKoe(printer.printerName());
    if (papirKode >= 0) {
        // A native printer that the print system does not know has no settings to take a paper.
        if (printer.outputFormat() == QPrinter::NativeFormat && !printer.isValid())
            throw KvistError(txt::KunneIkkeInitialiserePrinter());
        // Qt turns the Windows code into its own id, 9 into A4; a code it does not know becomes
        // Custom, and the paper then stays as it is.
        const QPageSize::PageSizeId id = QPageSize::id(papirKode);
        if (id != QPageSize::Custom) printer.setPageSize(QPageSize(id));
    }
    // Both texts go in through one arg call, so a title that itself contains "%1" is not filled in
    // again.
    printer.setDocName(QStringLiteral("%1 - %2").arg(txt::Produktnavn(), titel));
    printer.setPageOrientation(retning == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The font is only stored in the record; the printer itself is not given it here.
    ProgramPrinterValg().Skrift = skrift;
    // Zero or a negative number of copies becomes one.
    printer.setCopyCount(qMax(1, kopier));
}

void OpsaetPrinter(int retning, int papirKode, int kopier, const QFont& skrift, const QString& titel) {
    OpsaetPrinter(ProgramPrinter(), retning, papirKode, kopier, skrift, titel);
}

void HentPrinterOploesning(const QPrinter& printer) {
    ProgramPrinterValg().OploesningX = printer.logicalDpiX();
    ProgramPrinterValg().OploesningY = printer.logicalDpiY();
}

void HentPrinterOploesning() {
    HentPrinterOploesning(ProgramPrinter());
}

double PrinterLinjehoejde(const QFont& skaermSkrift, int ppi, QPrinter& printer) {
    QFont skrift(skaermSkrift);
    // 16 pixels at 96 ppi become 12 points. A font set in points has a pixel size of -1 and keeps
    // its size.
    if (skaermSkrift.pixelSize() > 0 && ppi > 0) skrift.setPointSizeF(skaermSkrift.pixelSize() * 72.0 / ppi);
    const double hoejde = QFontMetricsF(skrift, &printer).height() * 1.1;
    const int oploesning = printer.logicalDpiY();
    // A height of 132 printer pixels at 600 dpi becomes 132 * 96 / 600 = 21.12 screen pixels.
    // Without a usable resolution the height stays in printer pixels.
    return oploesning > 0 && ppi > 0 ? hoejde * ppi / oploesning : hoejde;
}

void SetTray(quint16 kode) {
    if (!ProgramPrinterValg().Navn.isEmpty() && !printerErInstalleret(ProgramPrinterValg().Navn))
        throw KvistError(txt::KunneIkkeInitialisereDeviceMode());
    ProgramPrinterValg().Bakke = kode;
}

quint16 GetTray() {
    return quint16(ProgramPrinterValg().Bakke);
}

// Asks CUPS anew at each call. The place of an entry in this list is what the paper source codes
// count, both in ListTrays and when a job's option is set.
QList<std::pair<QString, QString>> PrinterBakker(const QString& printerNavn) {
    QList<std::pair<QString, QString>> bakker;
    const QByteArray navn = printerNavn.toUtf8();
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, navn.isEmpty() ? nullptr : navn.constData(), nullptr);
    if (!dest) return bakker;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (info) {
        ipp_attribute_t* kilder = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_SOURCE);
        const int antal = kilder ? qMin(ippGetCount(kilder), kPrinterMaksBakker) : 0;
        for (int i = 0; i < antal; ++i) {
            const char* noegle = ippGetString(kilder, i, nullptr);
            if (!noegle) continue;
            const char* vist =
                cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_SOURCE, noegle);
            // The strings are copied here because CUPS frees its own together with info and dest
            // below.
            bakker.append({QString::fromUtf8(noegle), QString::fromUtf8(vist ? vist : noegle)});
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return bakker;
}

QStringList ListTrays(const QString& printerNavn) {
    QStringList liste;
    const auto bakker = PrinterBakker(printerNavn);
    for (qsizetype i = 0; i < bakker.size(); ++i) {
        const QString& vist = bakker.at(i).second;
        if (vist.trimmed().isEmpty()) continue;
        // The number counts blank names too, so it still matches PrinterBakker: slots "A", "" and
        // "B" give the codes 1 and 3.
        liste << vist + txt::Udfyld(txt::BakkeKode(), {QString::number(i + 1)});
    }
    return liste;
}

void ListTrays(QStringList& liste) {
    // Emptied first, so that without a printer the caller is not left with an earlier list.
    liste.clear();
    const QString navn = aktuelPrinterNavn();
    if (navn.isEmpty()) return; // no printer at all
    liste = ListTrays(navn);
}

void GemPrinterValg() {
    ProgramPrinterValg().HuskedNavn = ProgramPrinterValg().Navn;
    ProgramPrinterValg().HuskedBakke = GetTray();
}

void GendanPrinterValg() {
    // The printer must come before the paper source, since VaelgPrinter sets the source back to 0.
    VaelgPrinter(ProgramPrinterValg().HuskedNavn);
    // The remembered printer may have gone since: its paper source then goes with it.
    if (ProgramPrinterValg().Navn.isEmpty() || printerErInstalleret(ProgramPrinterValg().Navn))
        SetTray(quint16(ProgramPrinterValg().HuskedBakke));
}

TPrinterValgBevaring::TPrinterValgBevaring() {
    GemPrinterValg();
}

TPrinterValgBevaring::~TPrinterValgBevaring() {
    // An exception leaving a destructor would end the program.
    try {
        GendanPrinterValg();
    } catch (const KvistError&) {
        // The remembered printer has gone meanwhile: the one in use stays.
    }
}

void ShowPrinterProperties(int indeks, QWidget* parent) {
    const QStringList navne = PrinterNavne();
    // The index is 0-based while the message counts from 1: index 4 is reported as nr. 5.
    if (indeks < 0 || indeks >= navne.size())
        throw KvistError(txt::Udfyld(txt::PrinterenFindesIkke(), {QString::number(indeks + 1)}));
    // Made current first, so that ProgramPrinter() below hands the dialog this printer. The choice
    // stands however the dialog is closed.
    VaelgPrinter(navne.at(indeks));
    QPageSetupDialog dlg(&ProgramPrinter(), parent);
    dlg.setWindowTitle(txt::Printeregenskaber() + QStringLiteral(" - ") + navne.at(indeks));
    dlg.exec();
}

} // namespace kvist
