/*
 * Checks the texts shown for rounds, days, counts and statuses in French and English. Each call
 * gets its language object and its values directly, including the current day, so no locale
 * setting or clock plays a part. Where there is nothing to show, the expected result is an absent
 * value rather than an empty string.
 */
#include "features/sports/presentation/sports_labels.h"

#include <gtest/gtest.h>

TEST(SportsLabels, RoundsAreLocalisedOrKeptAsReceived)
{
    // One input with its text in both languages. Spaces, case, hyphen and plural do not hinder
    // recognition, and an unknown round comes back unchanged. The first round has its own wording:
    // French turns 1 into "1er" but 3 into "3e", and English writes out only the first.
    struct Case {
        std::optional<QString> round;
        std::optional<QString> french;
        std::optional<QString> english;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {"  Semi-Finals ", "Demi-finale", "Semifinal"},
        {"Quarterfinal", "Quart de finale", "Quarterfinal"},
        {"Finals", "Finale", "Final"},
        {"round of 16", "8e de finale", "Round of 16"},
        {"Round 1", "1er tour", "First round"},
        {"Round 3", "3e tour", "Round 3"},
        {"Group stage", "Group stage", "Group stage"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SportsLabels::roundLabel(AppLocalizationsFr(), c.round), c.french) << c.round.value_or("none").toStdString();
        EXPECT_EQ(SportsLabels::roundLabel(AppLocalizationsEn(), c.round), c.english) << c.round.value_or("none").toStdString();
    }
}

TEST(SportsLabels, DayLabelsCountCalendarDaysAcrossAClockChange)
{
    const AppLocalizationsFr fr;
    // The clocks go forward in the night of 28 to 29 March in Paris: that day has 23 hours.
    EXPECT_EQ(SportsLabels::dayLabel(fr, QDate(2026, 3, 29), QDate(2026, 3, 28)), "Demain");
    // The last argument is the current day. Here it is the day the clocks go back in Paris, which
    // has 25 hours.
    EXPECT_EQ(SportsLabels::dayLabel(fr, QDate(2026, 10, 24), QDate(2026, 10, 25)), "Hier");
    EXPECT_EQ(SportsLabels::dayLabel(fr, QDate(2026, 10, 25), QDate(2026, 10, 25)), "Aujourd'hui");
    // Two days ahead there is no relative word any more, so the plain date takes over.
    EXPECT_EQ(SportsLabels::dayLabel(fr, QDate(2026, 10, 27), QDate(2026, 10, 25)), SportsLabels::dateLabel(fr, QDate(2026, 10, 27)));
    EXPECT_EQ(SportsLabels::dateLabel(AppLocalizationsEn(), QDate(2026, 10, 27)), "Tue 27 Oct");
}

TEST(SportsLabels, SectionCountsFollowEachLanguagesPlural)
{
    EXPECT_EQ(SportsLabels::sectionCount(AppLocalizationsFr(), SportKind::football, 1), "1 match");
    EXPECT_EQ(SportsLabels::sectionCount(AppLocalizationsFr(), SportKind::football, 2), "2 matchs");
    // Without a sport the count uses a general word; Formula 1 below counts sessions instead of
    // matches.
    EXPECT_EQ(SportsLabels::sectionCount(AppLocalizationsEn(), std::nullopt, 1), "1 game");
    EXPECT_EQ(SportsLabels::sectionCount(AppLocalizationsFr(), SportKind::f1, 2), "2 séances");
    EXPECT_EQ(SportsLabels::sectionCount(AppLocalizationsEn(), SportKind::f1, 2), "2 sessions");
}

TEST(SportsLabels, ScheduledEventHasNoStatusLabel)
{
    SportsEvent e;
    EXPECT_EQ(SportsLabels::statusLabel(AppLocalizationsEn(), e), std::nullopt);
    e.status = SportsEventStatus::finished;
    EXPECT_EQ(SportsLabels::statusLabel(AppLocalizationsEn(), e), "Final");
}
