#include "shell/field_help.h"

#include "ledger/journal.h"
#include "shell/shell_texts.h"

namespace kvist {

namespace {

const QString kVisListe = QStringLiteral("Vis liste: F9.");
const QString kMindskerOeger = QStringLiteral("+/- mindsker/øger.");
const QString kGentag = QStringLiteral("Gentag feltet ovenfor: F6.");
const QString kSoeg = QStringLiteral("Indtast søgetekst og tast Enter.");
const QString kVisKontokort = QStringLiteral("Vis kontokort: Alt+F5.");

QString kladdeHjaelp(const FeltHjaelpData& d) {
    if (d.Fokus == HjaelpFokus::Afstemliste) return kVisKontokort;
    const int k = d.Kolonne;
    QString tekst;
    switch (k) {
    case KladdeKolDato:
        tekst =
            d.KalenderVist
                ? QStringLiteral("Dag frem: +. Dag tilbage: -. Måned tilbage: PageUp. Måned frem: "
                                 "PageDown.")
                : QStringLiteral("Angiv dag \"31\" eller \"31032003\". %1 Kalender: F9.").arg(kMindskerOeger);
        break;
    case KladdeKolBilag:
        tekst = kGentag + u' ' + kMindskerOeger;
        break;
    case KladdeKolTekst:
        if (d.TekstHaandtering < 2) tekst += QStringLiteral("Angiv tekstnummer. ");
        if (d.TekstListe) tekst += kVisListe + u' ';
        tekst += kGentag;
        break;
    case KladdeKolFaktura:
        tekst = QStringLiteral("Evt. faktura, som skal udlignes. Angiv nummer. %1").arg(kVisListe);
        break;
    default:
        break;
    }
    if (k >= 0 && k == d.KolAfstem)
        tekst = QStringLiteral("Tast genvejstast eller blank for ingen afstemningskonto. %1").arg(kVisListe);
    else if (k >= 0 && (k == d.KolDebet || k == d.KolKredit))
        tekst = QStringLiteral("Beløb inkl. moms. Tillæg moms: Ctrl+M.");
    else if (k >= 0 && k == d.KolKonto)
        tekst = QStringLiteral("Tast kontonummer eller genvejstast. %1").arg(kVisListe);
    else if (k >= 0 && k == d.KolMoms)
        tekst = QStringLiteral("Momskoden sættes automatisk, når du vælger konto. Må normalt ikke ændres.");
    if (k <= 9) tekst = tekst + u' ' + QStringLiteral("Rediger: F2.");
    return tekst;
}

QString listeHjaelp(const FeltHjaelpData& d, const QString& trae, const QString& ellers) {
    if (d.Fokus == HjaelpFokus::Findboks) return kSoeg;
    if (d.Fokus == HjaelpFokus::Trae) return trae;
    return ellers;
}

} // namespace

QString FeltHjaelpTekst(const FeltHjaelpData& d) {
    switch (d.Side) {
    case 1:
        return kladdeHjaelp(d);
    case 2:
        return QStringLiteral("%1 Ny konto: Ctrl+N. Kontoegenskaber: Alt+Enter. Tom linje: Insert.")
            .arg(kVisKontokort);
    case 3:
        switch (d.Fokus) {
        case HjaelpFokus::StartSlutKonto:
            return kVisListe;
        case HjaelpFokus::TalEllerMoms:
            return {};
        case HjaelpFokus::OverblikListe:
            return kVisKontokort;
        default:
            return QStringLiteral("Angiv start- og slutkonto. Opdater: F5. Gem oversigt: Shift+Ctrl+S.");
        }
    case 4:
        return listeHjaelp(
            d,
            QStringLiteral("Ny gruppe: Menuen Filer -> Ny. Slet gruppe: F4. Gruppeegenskaber: "
                           "Alt+Enter. Slet: F4"),
            QStringLiteral("Nyt kartotekskort: Ctrl+N. Kortegenskaber: Alt+Enter. E-mail: Ctrl+E. "
                           "Kuvert: Ctrl+K. Kopier adresse: Shift+Ctrl+C."));
    case 5:
        return listeHjaelp(d, QStringLiteral("Skift gruppe med piletasterne"),
                           QStringLiteral("Ny salgsfaktura: Ctrl+N. Fakturaegenskaber: Alt+Enter. Indsæt i "
                                          "kassekladde: Shift+Ctrl+F. Kopier til ny: Shift+Ctrl+N."));
    case 6:
        return listeHjaelp(d, txt::GruppeHjaelp(),
                           QStringLiteral("Ny vare: Ctrl+N. Vareegenskaber: Alt+Enter."));
    case 7:
        return listeHjaelp(d, txt::GruppeHjaelp(),
                           QStringLiteral("Ny sag: Ctrl+N. Sagsegenskaber: Alt+Enter."));
    case 8:
        return listeHjaelp(
            d, QStringLiteral("Ny aktivitetstype: Menuen Filer -> Ny. Omdøb type: F2. Slet type: F4."),
            QStringLiteral("Ny aktivitet: Ctrl+N. Aktivitets-egenskaber: Alt+Enter."));
    default:
        return {};
    }
}

} // namespace kvist
