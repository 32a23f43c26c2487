/*
 * Checks whether a sales document's form, the settings' field mapping and the company hold what an
 * e-invoice needs, before the document is posted. EFakturaProblemer only collects, in two texts:
 * errors and warnings. TjekEFakturaData shows them through svarer and decides: an error stops, a
 * warning leaves the choice to the user.
 */
#include "exchange/einvoice_check.h"

#include "documents/lines_texts.h"
#include "exchange/edocument.h"
#include "exchange/edocument_texts.h"
#include "exchange/einvoice_units.h"
#include "exchange/oioubl_texts.h"
#include "foundation/amounts.h"
#include "foundation/message_box.h"
#include "foundation/payment_ids.h"
#include "foundation/text_helpers.h"
#include "sets/set_properties.h"

namespace kvist {

namespace {

// The mapping counts user fields from 1 while the array counts from 0; 0, meaning not mapped, and
// numbers above 6 give an empty text.
QString eFakturaFelt(const TEFakturaForm& form, int nr) {
    return nr >= 1 && nr <= 6 ? form.Brugerfelter[size_t(nr - 1)] : QString();
}

bool eFakturaAntalMangler(const QString& tekst) {
    const QString t = tekst.trimmed();
    if (t.isEmpty()) return true;
    double v = 0;
    return TryStrToFloat(NormalizeDecimalText(t), v) && v == 0;
}

} // namespace

TEFakturaProblemer EFakturaProblemer(const TEFakturaForm& form, const TEBilagKilde& kilde) {
    TEFakturaProblemer p;
    const auto linje = [](QString& liste, const QString& tekst) { liste += QStringLiteral("- ") + tekst + u'\r'; };
    const QString ikkeGyldigt = txt::EFakturaIkkeGyldigt() + u' ';
    const QString ean = eFakturaFelt(form, kilde.MapEAN);
    // Kept because a location number of the right length also makes up for a missing CVR number
    // below. MapCVR must be set even then: 0 is an error whatever the EAN field holds.
    const bool harEan = kilde.MapEAN != 0 && ErEANLaengde(ean);
    if (!harEan) linje(p.Advarsler, ikkeGyldigt + txt::OioUblManglerEan());
    if (DelPostnrOgBy(form.Adresse, true).isEmpty())
        linje(p.Advarsler, txt::Udfyld(txt::OioUblIntetPostnr(), {txt::Produktnavn(), txt::OioUblBilagAdressefelt()}));
    const QStringList firmaAdresse = kilde.Firma ? kilde.Firma->Adresse : QStringList();
    if (DelPostnrOgBy(firmaAdresse, true).isEmpty())
        linje(p.Advarsler, txt::Udfyld(txt::OioUblIntetPostnr(), {txt::Produktnavn(), txt::OioUblFirmaAdressefelt()}));

    if (kilde.MapRekv == 0 || eFakturaFelt(form, kilde.MapRekv).isEmpty())
        linje(p.Fejl, ikkeGyldigt + txt::OioUblManglerRekvisition());
    if (kilde.MapCVR == 0 || (!ErCVRLaengde(eFakturaFelt(form, kilde.MapCVR)) && !harEan))
        linje(p.Fejl, ikkeGyldigt + txt::CvrNr());
    if (kilde.MapDeresRef == 0 || eFakturaFelt(form, kilde.MapDeresRef).isEmpty())
        linje(p.Fejl, ikkeGyldigt + txt::OioUblManglerDeresRef());
    if (!kilde.Firma || !ErCVRLaengde(kilde.Firma->SE)) linje(p.Fejl, txt::EFakturaFirmaCvr());
    if (!kilde.Firma || kilde.Firma->Email.isEmpty()) linje(p.Fejl, txt::EFakturaFirmaEmail());
    int nr = 0;
    for (const QStringList& l : form.Linjer) {
        ++nr;
        bool udfyldt = false;
        // Column 1, the account, is left out: a row with nothing but an account counts as blank.
        // Columns a short row lacks read as empty.
        for (const int k : {0, 2, 3, 4, 5, 6})
            udfyldt = udfyldt || !l.value(k).trimmed().isEmpty();
        if (!udfyldt) continue;
        if (eFakturaAntalMangler(l.value(3))) linje(p.Fejl, txt::LinjeUgyldigtAntal().arg(nr));
        if (!IsUneceUnitCode(UnitNameToUneceCode(l.value(4).trimmed())))
            linje(p.Fejl, txt::Udfyld(txt::EFakturaEnhed(), {QString::number(nr)}));
    }
    return p;
}

bool TjekEFakturaData(const TEFakturaForm& form, const TEBilagKilde& kilde, BeskedSvarer& svarer) {
    const TEFakturaProblemer p = EFakturaProblemer(form, kilde);
    const QString indledning = txt::Udfyld(txt::EFakturaProblemer(), {txt::Produktnavn()});
    // Errors are shown alone; the warnings come up only once no error is left.
    if (!p.Fejl.isEmpty()) {
        svarer.Besked(indledning + QStringLiteral("\r\r") + p.Fejl, txt::Fejl(), MB_OK | MB_ICONERROR);
        return false;
    }
    // The question is whether to abort, so No is the answer that goes on and gives true.
    if (!p.Advarsler.isEmpty())
        return svarer.Besked(indledning + QStringLiteral("\r\r") + p.Advarsler + u'\r' + txt::EFakturaAfbryde(),
                             txt::Advarsel(), MB_YESNO | MB_ICONWARNING) == IDNO;
    return true;
}

} // namespace kvist
