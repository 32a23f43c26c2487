/*
 * Builds the page's posting command and runs it. Each trigger fetches a new context, passes it to
 * the run by value and hands the result to the caller's callback. The run closes the cell being
 * edited before it posts, and refreshes the journal choice afterwards whether or not the posting
 * succeeded.
 */
#include "ledger/forms/posting_action.h"

#include "ledger/forms/frm_kladde.h"
#include "platform/gui/message_boxes.h"

#include <QAction>
#include <QApplication>
#include <QCursor>

namespace kvist {

bool actBogfoerExecute(TfrmKladde& side, TBogfoeringsKontekst k) {
    if (!side.AfslutKladdecelle()) return false; // the cell's text was refused; nothing is posted
    k.Kladde = &side.Kladde();
    // The hourglass is put back however the run ends.
    auto timeglas = std::make_shared<bool>(false);
    // Qt stacks override cursors, so the shared flag turns repeated calls into one: true, true,
    // false pushes once and pops once.
    k.Timeglas = [timeglas](bool til) {
        if (til == *timeglas) return;
        *timeglas = til;
        if (til)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
    };
    const bool ok = BogfoerKassekladde(k);
    if (*timeglas) QApplication::restoreOverrideCursor();
    side.OpdaterKladdeValg();
    return ok;
}

QAction* OpretBogfoerHandling(TfrmKladde& side, std::function<TBogfoeringsKontekst()> kontekst,
                              std::function<void(bool bogfoert)> efter) {
    auto* act = new QAction(QStringLiteral("Bogfør"), &side);
    act->setObjectName(QStringLiteral("actBogfoer"));
    act->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    // The shortcut works while the page or a child has the focus, which needs the action added to
    // the page below.
    act->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    side.addAction(act);
    QObject::connect(act, &QAction::triggered, &side,
                     [&side, kontekst = std::move(kontekst), efter = std::move(efter)]() {
                         const bool ok = actBogfoerExecute(
                             side, kontekst ? kontekst() : TBogfoeringsKontekst(AktivBeskedSvarer()));
                         if (efter) efter(ok);
                     });
    return act;
}

} // namespace kvist
