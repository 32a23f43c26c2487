/*
 * Checks set properties before they are saved and hands the faults back as data, so the dialog
 * decides how to show them. SaetetsOpslag binds the set's folder, chart and account list into
 * function objects, and TjekEgenskaber reaches the disk and the chart only through these. The
 * caller fills in tjekNavn and posteringsAntal itself, since SaetetsOpslag leaves them at false
 * and 0. The question about a collective account stands apart from the check and asks the user
 * directly.
 */
#include "lifecycle/properties_check.h"

#include <QDir>
#include <cmath>

#include "cards_items/card_groups.h"
#include "cards_items/item_file.h"
#include "foundation/amounts.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/texts.h"
#include "ledger/lookups.h"
#include "lifecycle/properties_form_core.h"
#include "sets/set_properties.h"
#include "sets/sets_texts.h"

namespace kvist {

namespace {

const QString kFejl = QStringLiteral("Fejl");
const QString kIkkeGyldigtNavn = txt::IkkeGyldigtNavn();
const QString kUgyldigKonto = QStringLiteral("%1: Der er ikke angivet et gyldigt kontonr.");
const QString kUgyldigVare = QStringLiteral("%1: Der er ikke angivet et gyldigt varenr.");

// Which kinds of account an account box takes.
enum KontoArter : unsigned { kaDrift = 1u << 0, kaStatus = 1u << 1 };

} // namespace

// A row outside 0 to 2 gives an empty text, so the table is not read past its ends.
QString WebshopRaekke(int raekke) {
    static const char* const navne[3] = {"Fragtmetoder", "Betalingsmetoder", "Kortbetaling"};
    return raekke >= 0 && raekke < 3 ? QString::fromLatin1(navne[raekke]) : QString();
}

EgenskabsTjekOpslag SaetetsOpslag(const QString& sti, const QString& dataMappe, const Kontoplan& kontoplan,
                                  const QStringList& kontoNavne) {
    EgenskabsTjekOpslag o;
    // The folder texts are captured by value, so the lookup still works after the caller's strings
    // are gone. With no data folder given, the parent of the set folder serves: "/data/3" is
    // looked up in "/data".
    o.navnIBrug = [sti, dataMappe](const QString& navn) {
        QString mappe = dataMappe;
        if (mappe.isEmpty()) {
            QDir op(sti);
            op.cdUp();
            mappe = AddBackslash(op.path());
        }
        return RegnskabsnavnIBrug(mappe, sti, navn);
    };
    // The invoice file is read when the check asks, not when the lookups are made, so the answer
    // follows what is on disk at that moment.
    o.hoejesteFakturanr = [sti] { return HoejesteFakturanr(sti); };
    // The chart is captured by reference, unlike the other values here, so it must outlive the
    // returned lookups.
    o.kontotype = [&kontoplan](qint64 konto) { return KontotypeForKonto(kontoplan, konto); };
    o.kontoFindes = [kontoNavne](const QString& konto) { return KontoFindesTekst(kontoNavne, konto); };
    o.vareFindes = [sti](const QString& varenr) { return VareFindes(sti, varenr); };
    return o;
}

std::vector<EgenskabsFejl> TjekEgenskaber(const RegnskabsEgenskaber& e, const EgenskabsTjekOpslag& o) {
    using T = EgenskabsTrin;
    using F = EgenskabsFelt;
    // Builds one fault. The title follows from the step, so a name fault gets its own title and
    // the other steps share "Fejl".
    const auto fejlen = [](T trin, F felt, const QString& besked, int raekke = -1,
                           const QString& rettelse = {}) {
        return EgenskabsFejl{trin,   felt,    raekke, trin == T::Navn ? kIkkeGyldigtNavn : kFejl,
                             besked, rettelse};
    };
    // The name and the period end the check at their first fault.
    const auto kun = [](EgenskabsFejl f) { return std::vector<EgenskabsFejl>{std::move(f)}; };

    // The set must have a name, and not another set's.
    const QString navn = e.Navn.trimmed();
    if (navn.isEmpty()) return kun(fejlen(T::Navn, F::Navn, QStringLiteral("Regnskabet skal have et navn.")));
    if (o.tjekNavn && o.navnIBrug(navn))
        return kun(
            fejlen(T::Navn, F::Navn,
                   QStringLiteral("Der er allerede oprettet et regnskab med navnet \"%1\".").arg(navn)));

    // The period must hold itself and every posting.
    if (e.Slut < e.Start)
        return kun(fejlen(T::Periode, F::Slut,
                          QStringLiteral("Regnskabsperiodens slutning ligger før dens start.")));
    double foerste = 0, sidste = 0;
    // A first date that reads as a number also counts as having postings, even when
    // posteringsAntal is 0. With a count but unreadable dates, both comparisons below are passed
    // over.
    const bool harPoster = o.posteringsAntal > 0 || TryStrToFloat(e.FoersteDato, foerste);
    if (harPoster) {
        const QString skabelon = QStringLiteral("Regnskabsperiodens %1 ligger %2 den %3 posteringsdato");
        // Whole days are compared, since the fraction of a date is its time of day: a start of
        // 41640.5 against a first posting at 41640.0 is the same day and passes. Dates of 0 or
        // below are not compared.
        if (TryStrToFloat(e.FoersteDato, foerste) && foerste > 0 && std::floor(e.Start) > std::floor(foerste))
            return kun(fejlen(
                T::Periode, F::Start,
                skabelon.arg(QStringLiteral("start"), QStringLiteral("efter"), QStringLiteral("første"))));
        if (TryStrToFloat(e.SidsteDato, sidste) && sidste > 0 && std::floor(e.Slut) < std::floor(sidste))
            return kun(fejlen(
                T::Periode, F::Slut,
                skabelon.arg(QStringLiteral("slutning"), QStringLiteral("før"), QStringLiteral("sidste"))));
    }

    // From here every check runs, so every fault is told at once.
    std::vector<EgenskabsFejl> fejl;
    qint64 tal = 0;
    // An empty voucher number is accepted. Only whether the text parses matters here; the value in
    // tal is not used.
    if (!e.Bilagsnr.isEmpty() && !TryStrToInt64(e.Bilagsnr, tal))
        fejl.push_back(
            fejlen(T::Numre, F::Bilagsnr, QStringLiteral("\"Sidste bilagsnummer\" skal være et tal.")));
    if (!e.SidsteFaktura.isEmpty()) {
        // The parse also fills tal for the comparison in the next branch, and it fails on a row of
        // digits too long for 64 bits. The invoice file is thus read only for a number that could
        // be parsed.
        if (!KunCifre(e.SidsteFaktura) || !TryStrToInt64(e.SidsteFaktura, tal))
            fejl.push_back(fejlen(T::Numre, F::SidsteFaktura,
                                  QStringLiteral("\"Sidste fakturanummer\" skal være et tal.")));
        else if (const qint64 hoejeste = o.hoejesteFakturanr(); tal < hoejeste)
            // The field is put back to the highest number.
            fejl.push_back(
                fejlen(T::Numre, F::SidsteFaktura,
                       QStringLiteral("\"Sidste fakturanummer\" skal ikke være et tal mindre end højeste "
                                      "eksisterende fakturanummer!"),
                       -1, QString::number(hoejeste)));
    }

    // Account boxes typed by hand must name accounts of the chart of the kinds they take.
    const struct {
        // Refers to the text inside e without copying it; the table lives only as long as this
        // call.
        const QString& tekst;
        F felt;
        const char* navn;
        unsigned arter;
    } kontoFelter[] = {
        {e.KursDifSalg, F::KursDifSalg, "Salg/eksport", kaDrift | kaStatus},
        {e.KursDifKoeb, F::KursDifKoeb, "Køb/import", kaDrift | kaStatus},
        {e.Momsafregningskonto, F::Momsafregningskonto, "Momsafregningskonto", kaStatus},
    };
    for (const auto& k : kontoFelter) {
        const QString tekst = k.tekst.trimmed();
        if (tekst.isEmpty()) continue;
        qint64 konto = 0;
        // Text that is not a whole number is treated as kind 3, the same as an account missing
        // from the chart, and so ends as a fault.
        const int type = TryStrToInt64(tekst, konto) ? o.kontotype(konto) : 3;
        // The kind is turned into its bit and tested against the kinds the box takes. For the
        // settlement account, a Drift account (0) gives bit 1, which is not in kaStatus (2), so it
        // is a fault; a Status account (1) gives bit 2 and passes. The range test comes first
        // because a negative kind must not be used as a shift.
        if (type >= 0 && type <= 1 && ((1u << type) & k.arter)) continue;
        fejl.push_back(fejlen(T::Konti, k.felt, kUgyldigKonto.arg(QString::fromUtf8(k.navn))));
    }

    // The webshop's booking rows: their accounts, and the items of freight and payment.
    const QString* konti[3] = {&e.FreightAccount, &e.PaymentAccount, &e.CardAccount};
    // The card row has no item number, hence two entries against three accounts; the loop must not
    // index this with row 2. One row can give both an account fault and an item fault.
    const QString* varer[2] = {&e.FreightItemNo, &e.PaymentItemNo};
    for (int r = 0; r < 3; ++r) {
        const QString konto = konti[r]->trimmed();
        if (!konto.isEmpty() && !o.kontoFindes(konto))
            fejl.push_back(fejlen(T::Webshop, F::WebshopKontonr, kUgyldigKonto.arg(WebshopRaekke(r)), r));
        const QString vare = r < 2 ? varer[r]->trimmed() : QString();
        if (!vare.isEmpty() && !o.vareFindes(vare))
            fejl.push_back(fejlen(T::Webshop, F::WebshopVarenr, kUgyldigVare.arg(WebshopRaekke(r)), r));
    }
    return fejl;
}

bool BekraeftSletSamlekonto(const TIniStrList& ini, const QString& konto, const QString& kontonavn, int art,
                            BeskedSvarer& svarer) {
    QString gruppe;
    // The call also fills gruppe, which the warning names. With no group using the account, the
    // user is not asked.
    if (!GruppeMedSamlekonto(ini, konto, art, gruppe)) return true;
    const QString hvem = art == SamlegruppeDebitor ? QStringLiteral("debitor") : QStringLiteral("kreditor");
    // The four values are put in by a single arg call, so a "%2" inside an account or group name
    // is left as text. The word for the kind is joined to its ending: "debitor" gives
    // "debitorgruppen" and "debitorer".
    const QString tekst =
        QStringLiteral("Samlekontoen %1 anvendes af %2gruppen %3. Hvis du sletter samlekontoen, kan der ikke "
                       "posteres på %2er i %3, før der er angivet en ny samlekonto. %4")
            .arg(kontonavn, hvem, gruppe, txt::OenskerDuAtFortsaette());
    // No is the preselected button, so pressing Enter at once keeps the account.
    return svarer.Besked(tekst, txt::Advarsel(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDNO;
}

} // namespace kvist
