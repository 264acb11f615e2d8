// Schedules review histories with ts-fsrs, the open-spaced-repetition project's
// own implementation of FSRS, so that the scheduler's tests can compare ours
// with it. Reads {"histories": [{"start": ms, "reviews": [{"at": ms, "rating":
// 1-4}, ...]}, ...]} from the file named by the first argument (or from
// standard input) and prints {"version": ts-fsrs's own, "histories": [[...]]}:
// for every review of every history, the card after it and its predicted
// recall three whole days later. Times are milliseconds since 1970 in UTC.
'use strict';

const fs = require('fs');
const { fsrs, generatorParameters, createEmptyCard, default_w, FSRSVersion } = require('ts-fsrs');

// The options the scheduler under test uses; see quiz/FsrsScheduler.h.
const scheduler = fsrs(generatorParameters({
    w: default_w,
    request_retention: 0.9,
    maximum_interval: 36500,
    enable_fuzz: false,
    enable_short_term: false,
}));

const dayMs = 24 * 60 * 60 * 1000;
const probeDays = 3;

function schedule(history) {
    let card = createEmptyCard(new Date(history.start));
    return history.reviews.map((review) => {
        const at = new Date(review.at);
        card = scheduler.next(card, at, review.rating).card;
        return {
            stability: card.stability,
            difficulty: card.difficulty,
            scheduledDays: card.scheduled_days,
            due: card.due.getTime(),
            reviews: card.reps,
            lapses: card.lapses,
            recallLater: scheduler.get_retrievability(card, new Date(review.at + probeDays * dayMs), false),
        };
    });
}

const input = JSON.parse(fs.readFileSync(process.argv[2] ?? 0, 'utf8'));
process.stdout.write(JSON.stringify({ version: FSRSVersion, histories: input.histories.map(schedule) }) + '\n');
