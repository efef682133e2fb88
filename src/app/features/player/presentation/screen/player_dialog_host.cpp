/*
 * Keeps one question open at a time: ask() publishes the dialog and waits on a slot, which
 * answer(), dismiss() or destruction resolves.
 */
#include "features/player/presentation/screen/player_dialog_host.h"

PlayerDialogHost::~PlayerDialogHost()
{
    m_slot.resolve(std::nullopt);
}

QCoro::Task<std::optional<int>> PlayerDialogHost::ask(PlayerDialog dialog)
{
    if (isOpen())
        co_return std::nullopt;
    m_dialog = std::move(dialog);
    m_slot = AnswerSlot<int>();
    const AnswerSlot<int> slot = m_slot;
    emit changed();
    co_return co_await slot;
}

void PlayerDialogHost::answer(int index)
{
    finish(index);
}

void PlayerDialogHost::dismiss()
{
    finish(std::nullopt);
}

void PlayerDialogHost::finish(std::optional<int> answer)
{
    if (!isOpen())
        return;
    // Cleared before resolving, so the resumed asker finds no dialog open.
    m_dialog = PlayerDialog();
    m_slot.resolve(answer);
    emit changed();
}
