/*
 * Prints the queued cards of the label list on sheets of labels. The run first takes the job from
 * the dialog, then the pitches from the layout, then the whole queue, and each stage can end it
 * before a sheet is built. The sheet loop builds one card's elements at a time, moves them to the
 * next free place and hands the full sheet to the caller's print function. The card numbers and
 * the lines of the list file are shortened together after each printed sheet.
 */
#include "layouts/label_sheets.h"

#include <limits>

#include "documents/label_list.h"
#include "foundation/amounts.h"
#include "foundation/dates.h"
#include "foundation/errors.h"
#include "foundation/faktura_rec.h"
#include "foundation/message_box.h"
#include "foundation/tables.h"
#include "foundation/text_file.h"
#include "foundation/texts.h"
#include "layouts/document_elements.h"
#include "layouts/layout_file.h"
#include "layouts/layouts_texts.h"
#include "platform/reg_ini.h"

namespace kvist {

namespace {

// Labels of pitch afstand (mm) in a length of mm millimetres less 4 mm of margin.
int etiketarkAntal(int afstand, int mm) {
    // The - 1 keeps the last label strictly inside the room: 210 mm leaves 206, so pitch 70 gives
    // 205 / 70 = 2, and pitch 103 gives 1 because 2 x 103 would fill it exactly.
    if (afstand <= 0) return 0;
    const int plads = mm - 4;
    return plads <= 0 ? 0 : (plads - 1) / afstand; // n x afstand < plads
}

// Across in landscape and down in portrait both take the paper's height; the two other cases take
// its width. An unknown paper gives length 0 and so no labels.
int etiketarkLaengde(int papir, int retning, bool vandret) {
    if (papir < 0 || papir >= AntalPapirStoerrelser) return 0;
    const PapirStoerrelse& p = PapirStoerrelser[size_t(papir)];
    return (retning == 1) == vandret ? p.hoejde : p.bredde;
}

// Down the column, then on to the next column.
void etiketarkFrem(TEtiketPlads& p, int lodret) {
    // After the last row of the last column i becomes one more than the number of columns, which
    // is how the sheet loop sees a full sheet.
    if (p.j >= lodret) {
        p.j = 1;
        ++p.i;
    } else {
        ++p.j;
    }
}

void etiketarkFejl(BeskedSvarer& svarer, const QString& tekst) {
    svarer.Besked(tekst, txt::Fejl(), MB_OK | MB_ICONERROR);
}

} // namespace

int EtiketterVandret(int afstand, int papir, int retning) {
    return etiketarkAntal(afstand, etiketarkLaengde(papir, retning, true));
}

int EtiketterLodret(int afstand, int papir, int retning) {
    return etiketarkAntal(afstand, etiketarkLaengde(papir, retning, false));
}

int EtiketterPrArk(int vandret, int lodret, int papir, int retning) {
    return EtiketterVandret(vandret, papir, retning) * EtiketterLodret(lodret, papir, retning);
}

bool UdskrivEtiketter(const QString& design, const TEtiketKoersel& k, BeskedSvarer& svarer) {
    if (!k.kilde || !k.Udskriftsdialog || !k.UdskrivArk) return false;
    TUdData job;
    job.Design = design;
    job.Beloeb = 0;
    job.BetalingsDato = Today();
    const TFakturaRec bilag{};
    if (!k.Udskriftsdialog(job)) return false;

    // The sheet: pitches from the layout, paper and orientation from the job.
    std::optional<qint64> vandretAfst, lodretAfst;
    // The layout is loaded after the dialog because the dialog gets job by reference and may have
    // set another Design or paper.
    try {
        const TDesign d = LoadDesignFile(k.kilde->formularMappe + job.Design + QStringLiteral(".etk"),
                                         TDesignerTilstand::Etiketark, false, TSaetBetaling{}, k.kilde->formularMappe);
        vandretAfst = TryParseInteger(d.horisontalAfst, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        lodretAfst = TryParseInteger(d.vertikalAfst, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        TjekPapirIndeks(job);
    } catch (const KvistError& e) {
        etiketarkFejl(svarer, e.message());
        return false;
    }
    if (!vandretAfst || !lodretAfst) {
        etiketarkFejl(svarer, txt::Udfyld(txt::UgyldigeEtiketafstande(), {txt::Produktnavn()}));
        return false;
    }
    // Tested apart from the zero case below, so that a negative pitch gets its own message.
    if (*vandretAfst < 0 || *lodretAfst < 0) {
        etiketarkFejl(svarer, txt::Udfyld(txt::NegativEtiketafstand(), {job.Design}));
        return false;
    }
    const int vandret = EtiketterVandret(int(*vandretAfst), job.Papir, job.Retning);
    const int lodret = EtiketterLodret(int(*lodretAfst), job.Papir, job.Retning);
    // Must come before the sheet loop: the product is the divisor of the modulo that finds the
    // start position.
    if (vandret * lodret == 0) {
        etiketarkFejl(svarer, txt::Udfyld(txt::IngenEtiketterPaaArket(),
                                          {job.Design, QString::number(vandret), QString::number(lodret)}));
        return false;
    }

    // The queue, every line a card number, before anything is printed.
    const QString fil = EtiketlisteFil(k.kilde->mappe);
    QStringList koe;
    QList<quint32> kort;
    try {
        koe = LaesTekstfilEllerTom(fil);
    } catch (const KvistError& e) {
        etiketarkFejl(svarer, e.message());
        return false;
    }
    // The numbers go into kort in the order of the lines in koe, so the same count can later be
    // removed from the front of both.
    for (qsizetype n = 0; n < koe.size(); ++n) {
        const std::optional<qint64> nr = TryParseInteger(koe.at(n), 0, std::numeric_limits<quint32>::max());
        if (!nr) {
            etiketarkFejl(svarer, txt::Udfyld(txt::UgyldigEtiketlinje(), {fil, QString::number(n + 1), koe.at(n)}));
            return false;
        }
        kort << quint32(*nr);
    }

    const int prArk = vandret * lodret;
    // Whole sheets of empty places are dropped: with 3 x 8 = 24 labels, 30 empty ones become 6,
    // and printing starts in column 1, row 7.
    int spring = std::max<int>(0, job.AntalTomme) % prArk;
    TEtiketPlads p;
    // spring is counted down to 0 in the first pass, so later sheets start at the first label and
    // the loop ends when no cards are left.
    while (kort.size() + spring >= 1) {
        p = TEtiketPlads{};
        for (; spring > 0; --spring)
            etiketarkFrem(p, lodret);
        QList<TDesignElement> ark;
        qsizetype taget = 0;
        while (p.i <= vandret && taget < kort.size()) {
            const qsizetype foer = ark.size();
            if (!OpbygDesignelementer(ark, *k.kilde, kort.at(taget), bilag, QString(), job.Udskrivning, uaEtiketter, job))
                return false;
            // The whole distance from the first label is converted at once, so rounding to pixels
            // does not add up from label to label.
            const int dx = MmTilPixel((p.i - 1) * int(*vandretAfst), k.kilde->ppi);
            const int dy = MmTilPixel((p.j - 1) * int(*lodretAfst), k.kilde->ppi);
            for (qsizetype e = foer; e < ark.size(); ++e) {
                if (ark[e].Kode != 0) continue; // markers keep their place
                ark[e].X += dx;
                ark[e].Y += dy;
            }
            ++taget;
            etiketarkFrem(p, lodret);
        }
        // A sheet that fails keeps its cards in the list, while those of earlier sheets have
        // already been removed.
        if (!k.UdskrivArk(ark, job)) return false;
        // The sheet is out: its cards leave the list.
        kort.remove(0, taget);
        koe.remove(0, taget);
        try {
            SkrivTekstfil(fil, koe);
        } catch (const KvistError& e) {
            etiketarkFejl(svarer, e.message());
            return false;
        }
    }
    // p is the next free place, so the places before it are the used ones: with 8 rows, column 2
    // row 4 gives 8 + 3 = 11. A full sheet gives 0.
    RegIni().writeInteger(QStringLiteral("Start"), QStringLiteral("AntalTomme"),
                          p.i > vandret ? 0 : (p.i - 1) * lodret + p.j - 1);
    return true;
}

} // namespace kvist
