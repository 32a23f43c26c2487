/*
 * Writes comma text lines to a file, as an Excel workbook or as plain text, and prepares such
 * lines for export. GemLinjerIFil picks the format from the file name. For a workbook,
 * EksporterTilExcel splits each line with DelExportlinje and lets ExcelCelle decide whether a
 * field becomes a date, a number or text. For a text file, each line passes through UdenFormler,
 * which uses the same ExcelCelle test to tell signed amounts from formulas. Failures to write
 * reach the caller as a FileError.
 */
#include "reports/list_export.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cmath>
#include <optional>
#include <xlsxwriter.h>

#include "foundation/amounts.h"
#include "foundation/comma_text.h"
#include "foundation/dates.h"
#include "foundation/file_errors.h"
#include "foundation/file_write.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "ledger/posting_record.h"

namespace kvist {

namespace {

// Stands in for a blank while a line is split, so that only commas separate fields.
const QString kBlank = QStringLiteral("__SPACE__");

// Closes a workbook that was not closed on the way out of a failure.
struct Projektmappe {
    lxw_workbook* wb = nullptr;
    ~Projektmappe() {
        if (wb) workbook_close(wb);
    }
};

FileError workbookFejl(const QString& filnavn, int fejlnr) {
    return SkrivFejl(filnavn, FilfejlAarsag(fejlnr));
}

} // namespace

bool ErExcelNavn(const QString& filnavn) {
    return filnavn.contains(QLatin1String("xlsx"), Qt::CaseSensitive);
}

// The date is tried first, because dropping the points would turn a text such as 01.02.2024 into
// 01022024 before it could be tested as a date. For a number the points are thousands separators:
// 12.345,60 is parsed as 12345,60. The original text stays in tekst whatever the kind.
TExcelCelle ExcelCelle(const QString& felt) {
    TExcelCelle c;
    c.tekst = felt;
    double d = 0;
    if (TryStrToDate(felt, d)) {
        c.art = TExcelCelle::Art::Dato;
        c.tal = std::floor(d);
        return c;
    }
    QString tal = felt;
    tal.remove(QLatin1Char('.'));
    if (TryStrToFloat(tal, d) && std::isfinite(d)) {
        c.art = TExcelCelle::Art::Tal;
        c.tal = d;
    }
    return c;
}

QStringList DelExportlinje(const QString& linje) {
    QString l = linje;
    l.replace(QLatin1Char(' '), kBlank);
    // With the blanks replaced, a field such as Salg af varer comes back as one field; the loop
    // below then restores its blanks.
    QStringList felter = LeesKommatekst(l);
    for (QString& f : felter)
        f.replace(kBlank, QStringLiteral(" "));
    return felter;
}

void EksporterTilExcel(const QStringList& linjer, const QString& filnavn) {
    // The library writes its zip under a name of its own; the finished bytes go in place whole.
    QTemporaryDir tmp;
    if (!tmp.isValid()) throw workbookFejl(filnavn, errno);
    const QString arbejdsfil = tmp.filePath(QStringLiteral("ud.xlsx"));
    // Declared after tmp so that it is destroyed first: on a throw the workbook is closed while
    // its folder still exists.
    Projektmappe mappe;
    mappe.wb = workbook_new(QFile::encodeName(arbejdsfil).constData());
    if (!mappe.wb) throw workbookFejl(filnavn, errno);
    lxw_worksheet* ark = workbook_add_worksheet(mappe.wb, nullptr);
    lxw_format* datoformat = workbook_add_format(mappe.wb);
    if (!ark || !datoformat) throw SkrivFejl(filnavn);
    format_set_num_format(datoformat, "dd-mm-yyyy");

    for (qsizetype r = 0; r < linjer.size(); ++r) {
        const QStringList felter = DelExportlinje(linjer.at(r));
        for (qsizetype k = 0; k < felter.size(); ++k) {
            const TExcelCelle c = ExcelCelle(felter.at(k));
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(k);
            lxw_error svar = LXW_NO_ERROR;
            switch (c.art) {
            case TExcelCelle::Art::Dato: {
                int y = 0, m = 0, d = 0;
                DecodeDate(c.tal, y, m, d);
                lxw_datetime dt{y, m, d, 0, 0, 0.0};
                svar = worksheet_write_datetime(ark, row, col, &dt, datoformat);
                break;
            }
            case TExcelCelle::Art::Tal:
                svar = worksheet_write_number(ark, row, col, c.tal, nullptr);
                break;
            case TExcelCelle::Art::Tekst:
                // An empty field leaves its cell unwritten, and svar stays LXW_NO_ERROR.
                if (!c.tekst.isEmpty())
                    svar = worksheet_write_string(ark, row, col, c.tekst.toUtf8().constData(), nullptr);
                break;
            }
            // Beyond the sheet's rows or a cell's length: the library's own words are English.
            if (svar != LXW_NO_ERROR) throw SkrivFejl(filnavn);
        }
    }
    // Cleared so that a failed close does not report an error number left by an earlier call.
    errno = 0;
    lxw_workbook* wb = mappe.wb;
    // workbook_close frees the workbook even when it fails, so mappe must let go of it first or
    // its destructor would close it a second time.
    mappe.wb = nullptr;
    if (workbook_close(wb) != LXW_NO_ERROR) throw workbookFejl(filnavn, errno);
    // The work file is complete only after the close. Nothing has written to filnavn before this
    // point, so an earlier throw leaves an existing file as it was.
    writeFileAtomic(filnavn, LaesFilBytes(arbejdsfil));
}

namespace {
bool listeFeltErFormel(const QString& felt) {
    if (felt.isEmpty()) return false;
    switch (felt.front().unicode()) {
    case u'=':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    case u'+':
    // -125,50 is read as a number and passes, -A1 stays text and counts as a formula, and a lone
    // sign does not.
    case u'-':
        // An amount or a date is a number to the spreadsheet, not a formula.
        return felt.size() > 1 && ExcelCelle(felt).art == TExcelCelle::Art::Tekst;
    default:
        return false;
    }
}
} // namespace

QString UdenFormler(const QString& linje) {
    // Field by field as DelExportlinje reads them: a field ends at a comma outside quotes.
    QString ud;
    const qsizetype n = linje.size();
    qsizetype i = 0;
    // Everything in linje before this position is already in ud. In 5,"=A1",x the second field's
    // text begins at 3, so 5," is copied, an apostrophe is added and kopieret becomes 3; the
    // result is 5,"'=A1",x.
    qsizetype kopieret = 0;
    while (true) {
        qsizetype slut = i;
        QString felt;
        qsizetype indhold = i; // where the field's text begins in the line
        if (i < n && linje.at(i) == u'"') {
            indhold = i + 1;
            slut = i + 1;
            while (slut < n) {
                if (linje.at(slut) == u'"') {
                    // Two quotes in a row inside a quoted field stand for one quote character; a
                    // single one closes the field.
                    if (slut + 1 < n && linje.at(slut + 1) == u'"') {
                        felt += u'"';
                        slut += 2;
                        continue;
                    }
                    ++slut;
                    break;
                }
                felt += linje.at(slut++);
            }
            // Characters between the closing quote and the next comma are not part of felt.
            while (slut < n && linje.at(slut) != u',')
                ++slut;
        } else {
            while (slut < n && linje.at(slut) != u',')
                ++slut;
            felt = linje.mid(i, slut - i);
        }
        if (listeFeltErFormel(felt)) {
            ud += QStringView(linje).mid(kopieret, indhold - kopieret);
            ud += u'\'';
            kopieret = indhold;
        }
        if (slut >= n) break;
        // After a trailing comma i equals n, so one more round reads an empty last field and ends
        // the loop.
        i = slut + 1;
    }
    if (kopieret == 0) return linje;
    ud += QStringView(linje).mid(kopieret);
    return ud;
}

void GemLinjerIFil(const QStringList& linjer, const QString& filnavn) {
    if (ErExcelNavn(filnavn)) {
        EksporterTilExcel(linjer, filnavn);
        return;
    }
    // Only the text file needs this step: in a workbook a text field is stored as a string cell,
    // even when it begins with an equals sign.
    QStringList sikre;
    sikre.reserve(linjer.size());
    for (const QString& l : linjer)
        sikre << UdenFormler(l);
    SkrivTekstfil(filnavn, sikre);
}

QString EksportForslag(const QString& filnavn) {
    const QString rent = RemoveFileNameChars(filnavn);
    // Only the last extension goes: salg.2024.txt becomes salg.2024. A point in first place is
    // kept, as cutting there would leave an empty name.
    const qsizetype punktum = rent.lastIndexOf(QLatin1Char('.'));
    return punktum > 0 ? rent.left(punktum) : rent;
}

// No selection means all lines. Otherwise the lines come in the order of valgte, and positions
// outside the list are skipped: {2, 9} on five lines gives just the line at 2.
QStringList ValgteEllerAlleLinjer(const QStringList& linjer, const QList<int>& valgte) {
    if (valgte.isEmpty()) return linjer;
    QStringList ud;
    ud.reserve(valgte.size());
    for (const int r : valgte)
        if (r >= 0 && r < linjer.size()) ud << linjer.at(r);
    return ud;
}

// The order must match the fields Posteringslinjer writes, since the headings belong to them by
// position alone.
QStringList Posteringskolonner() {
    return {QStringLiteral("Dato"),    QStringLiteral("Bilag"),       QStringLiteral("Tekst"),
            QStringLiteral("Konto"),   QStringLiteral("Kontonavn"),   QString::fromUtf8("Bruttobeløb"),
            QStringLiteral("Moms"),    QString::fromUtf8("Beløb"),    QStringLiteral("Nr."),
            QStringLiteral("Id"),      QStringLiteral("Sag")};
}

// The headings come first, then one line per posting. A voucher number of 0 gives an empty field,
// as does the account name when kontoNavn is not set. The gross amount is net plus VAT: 10000 and
// 2500 give 12500 øre.
QStringList Posteringslinjer(const TPosteringsListe& poster,
                             const std::function<QString(qint64 konto)>& kontoNavn) {
    QStringList ud;
    ud.reserve(qsizetype(poster.size()) + 1);
    ud << SkrivKommatekst(Posteringskolonner());
    for (const TPostering& p : poster) {
        // A gross amount past the range of the records is shown as the two parts could not add.
        const std::optional<Oere> brutto = LaegSammen(Oere(p.Beloeb), Oere(p.Moms));
        ud << SkrivKommatekst({DateToStr(p.Dato), p.Bilagsnr ? QString::number(p.Bilagsnr) : QString(), p.tekst(),
                               QString::number(p.Konto), kontoNavn ? kontoNavn(p.Konto) : QString(),
                               brutto ? FormatAmount(*brutto) : QString(), FormatAmount(p.Moms),
                               FormatAmount(p.Beloeb), QString::number(p.Nr), QString::number(p.Id),
                               QString::number(quint32(p.Sag))});
    }
    return ud;
}

} // namespace kvist
