/*
 * Decides what a print dialog shows from the print kind, the output and the layout file. DesignFil
 * gives the path, LaesDesignInfo reads the file's name=value lines into a TDesignInfo, and
 * BeregnUdDlgVisning turns that and the two choices into flags. The other functions turn kinds,
 * paper names and typed amounts into captions, settings keys, paper codes and formatted text. No
 * state is kept between calls, so the flags must be computed again when a choice or the layout
 * changes.
 */
#include "reports/print_dialog.h"

#include <QHash>

#include "foundation/amounts.h"
#include "foundation/errors.h"
#include "foundation/paths.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "reports/print_dialog_texts.h"

namespace kvist {

namespace {

bool udDlgBetalingsart(int art) {
    return art == 4 || art == 5 || art == 8 || art == 9 || art == 10 || art == 14;
}

bool udDlgRykkerart(int art) {
    return art >= 8 && art <= 10;
}

// An empty text is no number either, so a key missing from the layout file gives nullopt and stays
// apart from a real 0.
std::optional<int> udDlgHeltal(const QString& tekst) {
    bool ok = false;
    const int tal = tekst.trimmed().toInt(&ok);
    return ok ? std::optional<int>(tal) : std::nullopt;
}

} // namespace

// The parts are joined as they stand, so formularMappe must bring its own trailing separator.
QString DesignFil(const QString& formularMappe, const QString& design, int art) {
    return FindBrugerfil(formularMappe + design + (art == 17 ? QStringLiteral(".etk") : QStringLiteral(".fds")));
}

TDesignInfo LaesDesignInfo(const QString& fil, const QString& design) {
    const QString ubrugelig = txt::Udfyld(txt::DesignKanIkkeAnvendes(), {design, txt::Produktnavn()});
    QStringList linjer;
    try {
        // This throw lands in the catch below, just as a failed read does, so the caller gets the
        // same message for both.
        if (LaesFilBytes(fil).contains('\0')) throw KvistError(ubrugelig);
        linjer = LaesTekstfil(fil);
    } catch (const KvistError&) {
        throw KvistError(ubrugelig);
    }
    // Names without regard to case; the first line of a name wins.
    QHash<QString, QString> v;
    for (const QString& l : linjer) {
        const qsizetype lig = l.indexOf(u'=');
        // Only the first "=" splits the line: "Papir=A=B" gives the value "A=B".
        if (lig <= 0) continue;
        const QString navn = l.left(lig).trimmed().toLower();
        if (!v.contains(navn)) v.insert(navn, l.mid(lig + 1));
    }
    TDesignInfo d;
    d.Papir = v.value(QStringLiteral("papir"));
    const std::optional<int> retning = udDlgHeltal(v.value(QStringLiteral("retning")));
    if (!retning) throw KvistError(ubrugelig);
    d.Retning = *retning == 1 ? 1 : 0;
    d.PrinterNavn = v.value(QStringLiteral("printername")).trimmed();
    d.PrinterIndeks = udDlgHeltal(v.value(QStringLiteral("printer")));
    d.Tray = udDlgHeltal(v.value(QStringLiteral("tray")));
    d.Felter = v.value(QStringLiteral("felter"));
    return d;
}

bool HarEmailValg(int art) {
    return udDlgRykkerart(art) || art == 13 || art == 16;
}

TUdDlgVisning BeregnUdDlgVisning(int art, int maal, const TDesignInfo* design, bool emailValgt, bool pdfValgt) {
    TUdDlgVisning v;
    v.Etiketter = art == 17;
    v.Kopier = v.Printer = v.PapirRetning = maal == 0;
    v.Email = maal == 0 && HarEmailValg(art);
    // Builds on v.Email, and v.Pdf builds on this in turn, so the order of these lines matters.
    v.EmailFormat = maal == 2 || maal == 4 || (v.Email && emailValgt);
    v.Pdf = maal == 3 || (v.EmailFormat && pdfValgt);
    v.PrinterOgKopierAktive = !(v.Email && emailValgt);
    v.Sprog = art == 14;
    if (design) {
        const bool beloeb = design->Felter.contains(QStringLiteral("Belb,"));
        // Kind 9 with the amount field placed gets Gebyr, kind 4 gets Beloeb and Indsaet, and kind
        // 0 gets none of them. Gebyr and Beloeb are never both set.
        v.Gebyr = udDlgRykkerart(art) && beloeb;
        v.Beloeb = !udDlgRykkerart(art) && beloeb && udDlgBetalingsart(art);
        v.Indsaet = v.Beloeb && art == 4;
        v.Betalingsdato = udDlgBetalingsart(art) && design->Felter.contains(QStringLiteral("Forfaldsdatogiro"));
        v.Betaling = udDlgBetalingsart(art) && (v.Gebyr || v.Beloeb || v.Betalingsdato);
    }
    return v;
}

QString UdDlgArtsnavn(int art) {
    // Indexed by the print kind, so an entry's place is its meaning; the null at 15 must stay to
    // keep 16 and 17 in place.
    static const char* const navne[18] = {"Faktura",   "Kreditnota", "Faktura",   "Kreditnota", "Indbetalingskort",
                                          "Indbetalingskort", "Kuvert", "Ordrebekræftelse", "Påmindelse",
                                          "1. rykker", "2. rykker",  "Ordre",     "Tilbud",     "Følgeseddel",
                                          "Kontoudtog", nullptr,     "Plukseddel", "Etiketter"};
    if (art < 0 || art > 17 || !navne[art]) return {};
    QString n = QString::fromUtf8(navne[art]);
    n[0] = n[0].toLower();
    return n;
}

QString UdDlgTitel(int art, int maal) {
    if (maal == 3) return txt::LavPDFTitel();
    if (maal == 2 || maal == 4) return txt::Udfyld(txt::SendPrEmailTitel(), {UdDlgArtsnavn(art)});
    return txt::UdskrivTitel() + QLatin1Char(' ') + UdDlgArtsnavn(art);
}

QString GebyrNoegle(int art) {
    if (art == 9) return QStringLiteral("Rykkerbeløb");
    if (art == 10) return QStringLiteral("Rykkerbeløb2");
    return QStringLiteral("PaaminBeløb");
}

int PapirkodeForNavn(const QString& papir) {
    // The position found here indexes PapirKoder, so the two tables must keep the same order.
    const qsizetype i = PapirNavne().indexOf(papir);
    return i >= 0 ? PapirKoder[size_t(i)] : 9;
}

QString FormaterBeloebsfelt(const QString& tekst) {
    try {
        return FormatAmount4(ParseAmount4(tekst));
    } catch (const KvistError&) {
        return FormatAmount4(qint64(0));
    }
}

} // namespace kvist
