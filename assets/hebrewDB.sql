-- The content database hebrewDB, shipped with the app and copied once into the
-- documents folder at the first launch. The build turns this text into the
-- SQLite file; the file itself is never kept in the repository.
--
-- Card ids 1-22 are the letters, 23-35 the vowel signs and 36-40 the final
-- forms, in the order of their base letters 11, 13, 14, 17 and 18. Every table
-- is keyed by "Id INTEGER PRIMARY KEY", so a query without an ordering clause
-- returns its rows in ascending id: the practice deck counts on the fifth row of
-- Cards being card 5.
--
-- Every path names an image among the shipped assets, relative to the
-- resource folder.

BEGIN TRANSACTION;

-- The pictures of each card: one per script, one with all scripts, and its
-- details picture. Read from the working copy by the practice deck.
CREATE TABLE Cards (
    Id         INTEGER PRIMARY KEY CHECK (Id BETWEEN 1 AND 40),
    Book       TEXT NOT NULL,
    Block      TEXT NOT NULL,
    Cursive    TEXT NOT NULL,
    Ancient    TEXT NOT NULL,
    ViewAll    TEXT NOT NULL,
    DetailWord TEXT NOT NULL
);

-- The practice choices copied in when a practice starts, and the deck position
-- a practice begins at. One row, Id 1.
CREATE TABLE PracticeSetting (
    Id                      INTEGER PRIMARY KEY CHECK (Id = 1),
    LastQuestionNo          INTEGER NOT NULL CHECK (LastQuestionNo >= 1),
    CharacterSequence       TEXT NOT NULL,
    IsVowelsIncluded        INTEGER NOT NULL CHECK (IsVowelsIncluded IN (0, 1)),
    IsSofitsIncluded        INTEGER NOT NULL CHECK (IsSofitsIncluded IN (0, 1)),
    IsCharacterDetailHidden INTEGER NOT NULL CHECK (IsCharacterDetailHidden IN (0, 1)),
    SelectedScriptType      TEXT NOT NULL
);

-- The statistics of each quiz kind: 1 character, 2 name, 3 pronunciation.
-- Every column is a number from the start, since the result screen computes
-- with them and the statistics screen prints them.
CREATE TABLE Results (
    Id         INTEGER PRIMARY KEY CHECK (Id BETWEEN 1 AND 3),
    Attempts   INTEGER NOT NULL DEFAULT 0,
    TotalTime  INTEGER NOT NULL DEFAULT 0,
    AvgResult  INTEGER NOT NULL DEFAULT 0,
    AvgTime    INTEGER NOT NULL DEFAULT 0,
    BestResult INTEGER NOT NULL DEFAULT 0,
    BestTime   INTEGER NOT NULL DEFAULT 0
);

-- The quizzes already counted in Results, each by the number it was given when
-- it ended. A result that had to wait for a busy file is counted with its number
-- in the same transaction, so that trying it again, after a kill or at the next
-- launch, can never count it twice. Empty as shipped.
CREATE TABLE CountedQuizzes (
    Id INTEGER PRIMARY KEY
);

-- The three question tables, read from the shipped file by the quiz. Question
-- is the picture asked about, Answer the picture that stands for this card
-- among the five choices.
CREATE TABLE Character (
    Id       INTEGER PRIMARY KEY CHECK (Id BETWEEN 1 AND 40),
    Question TEXT NOT NULL,
    Answer   TEXT NOT NULL
);

CREATE TABLE NAME (
    Id       INTEGER PRIMARY KEY CHECK (Id BETWEEN 1 AND 40),
    Question TEXT NOT NULL,
    Answer   TEXT NOT NULL
);

CREATE TABLE PRONUNCIATION (
    Id       INTEGER PRIMARY KEY CHECK (Id BETWEEN 1 AND 40),
    Question TEXT NOT NULL,
    Answer   TEXT NOT NULL
);

INSERT INTO PracticeSetting
    (Id, LastQuestionNo, CharacterSequence, IsVowelsIncluded, IsSofitsIncluded, IsCharacterDetailHidden, SelectedScriptType)
VALUES
    (1, 1, 'IN ORDER', 0, 0, 0, 'BOOK');

INSERT INTO Results (Id, Attempts, TotalTime, AvgResult, AvgTime, BestResult, BestTime) VALUES
    (1, 0, 0, 0, 0, 0, 0),
    (2, 0, 0, 0, 0, 0, 0),
    (3, 0, 0, 0, 0, 0, 0);

INSERT INTO Cards (Id, Book, Block, Cursive, Ancient, ViewAll, DetailWord) VALUES
    (1, 'Images/Cards/Book/1.png', 'Images/Cards/Block/1.png', 'Images/Cards/Cursive/1.png', 'Images/Cards/Ancient/1.png', 'Images/Cards/ViewAll/1.png', 'Images/Cards/Details/1.png'), -- aleph
    (2, 'Images/Cards/Book/2.png', 'Images/Cards/Block/2.png', 'Images/Cards/Cursive/2.png', 'Images/Cards/Ancient/2.png', 'Images/Cards/ViewAll/2.png', 'Images/Cards/Details/2.png'), -- bet-vet
    (3, 'Images/Cards/Book/3.png', 'Images/Cards/Block/3.png', 'Images/Cards/Cursive/3.png', 'Images/Cards/Ancient/3.png', 'Images/Cards/ViewAll/3.png', 'Images/Cards/Details/3.png'), -- gimmel
    (4, 'Images/Cards/Book/4.png', 'Images/Cards/Block/4.png', 'Images/Cards/Cursive/4.png', 'Images/Cards/Ancient/4.png', 'Images/Cards/ViewAll/4.png', 'Images/Cards/Details/4.png'), -- dalet
    (5, 'Images/Cards/Book/5.png', 'Images/Cards/Block/5.png', 'Images/Cards/Cursive/5.png', 'Images/Cards/Ancient/5.png', 'Images/Cards/ViewAll/5.png', 'Images/Cards/Details/5.png'), -- hey
    (6, 'Images/Cards/Book/6.png', 'Images/Cards/Block/6.png', 'Images/Cards/Cursive/6.png', 'Images/Cards/Ancient/6.png', 'Images/Cards/ViewAll/6.png', 'Images/Cards/Details/6.png'), -- vav
    (7, 'Images/Cards/Book/7.png', 'Images/Cards/Block/7.png', 'Images/Cards/Cursive/7.png', 'Images/Cards/Ancient/7.png', 'Images/Cards/ViewAll/7.png', 'Images/Cards/Details/7.png'), -- zayin
    (8, 'Images/Cards/Book/8.png', 'Images/Cards/Block/8.png', 'Images/Cards/Cursive/8.png', 'Images/Cards/Ancient/8.png', 'Images/Cards/ViewAll/8.png', 'Images/Cards/Details/8.png'), -- chet
    (9, 'Images/Cards/Book/9.png', 'Images/Cards/Block/9.png', 'Images/Cards/Cursive/9.png', 'Images/Cards/Ancient/9.png', 'Images/Cards/ViewAll/9.png', 'Images/Cards/Details/9.png'), -- tet
    (10, 'Images/Cards/Book/10.png', 'Images/Cards/Block/10.png', 'Images/Cards/Cursive/10.png', 'Images/Cards/Ancient/10.png', 'Images/Cards/ViewAll/10.png', 'Images/Cards/Details/10.png'), -- yod
    (11, 'Images/Cards/Book/11.png', 'Images/Cards/Block/11.png', 'Images/Cards/Cursive/11.png', 'Images/Cards/Ancient/11.png', 'Images/Cards/ViewAll/11.png', 'Images/Cards/Details/11.png'), -- kaf-khaf
    (12, 'Images/Cards/Book/12.png', 'Images/Cards/Block/12.png', 'Images/Cards/Cursive/12.png', 'Images/Cards/Ancient/12.png', 'Images/Cards/ViewAll/12.png', 'Images/Cards/Details/12.png'), -- lamed
    (13, 'Images/Cards/Book/13.png', 'Images/Cards/Block/13.png', 'Images/Cards/Cursive/13.png', 'Images/Cards/Ancient/13.png', 'Images/Cards/ViewAll/13.png', 'Images/Cards/Details/13.png'), -- mem
    (14, 'Images/Cards/Book/14.png', 'Images/Cards/Block/14.png', 'Images/Cards/Cursive/14.png', 'Images/Cards/Ancient/14.png', 'Images/Cards/ViewAll/14.png', 'Images/Cards/Details/14.png'), -- nun
    (15, 'Images/Cards/Book/15.png', 'Images/Cards/Block/15.png', 'Images/Cards/Cursive/15.png', 'Images/Cards/Ancient/15.png', 'Images/Cards/ViewAll/15.png', 'Images/Cards/Details/15.png'), -- samekh
    (16, 'Images/Cards/Book/16.png', 'Images/Cards/Block/16.png', 'Images/Cards/Cursive/16.png', 'Images/Cards/Ancient/16.png', 'Images/Cards/ViewAll/16.png', 'Images/Cards/Details/16.png'), -- ayin
    (17, 'Images/Cards/Book/17.png', 'Images/Cards/Block/17.png', 'Images/Cards/Cursive/17.png', 'Images/Cards/Ancient/17.png', 'Images/Cards/ViewAll/17.png', 'Images/Cards/Details/17.png'), -- pey-fey
    (18, 'Images/Cards/Book/18.png', 'Images/Cards/Block/18.png', 'Images/Cards/Cursive/18.png', 'Images/Cards/Ancient/18.png', 'Images/Cards/ViewAll/18.png', 'Images/Cards/Details/18.png'), -- tsade
    (19, 'Images/Cards/Book/19.png', 'Images/Cards/Block/19.png', 'Images/Cards/Cursive/19.png', 'Images/Cards/Ancient/19.png', 'Images/Cards/ViewAll/19.png', 'Images/Cards/Details/19.png'), -- qof
    (20, 'Images/Cards/Book/20.png', 'Images/Cards/Block/20.png', 'Images/Cards/Cursive/20.png', 'Images/Cards/Ancient/20.png', 'Images/Cards/ViewAll/20.png', 'Images/Cards/Details/20.png'), -- resh
    (21, 'Images/Cards/Book/21.png', 'Images/Cards/Block/21.png', 'Images/Cards/Cursive/21.png', 'Images/Cards/Ancient/21.png', 'Images/Cards/ViewAll/21.png', 'Images/Cards/Details/21.png'), -- shin-sin
    (22, 'Images/Cards/Book/22.png', 'Images/Cards/Block/22.png', 'Images/Cards/Cursive/22.png', 'Images/Cards/Ancient/22.png', 'Images/Cards/ViewAll/22.png', 'Images/Cards/Details/22.png'), -- tav
    (23, 'Images/Cards/Book/23.png', 'Images/Cards/Block/23.png', 'Images/Cards/Cursive/23.png', 'Images/Cards/Ancient/23.png', 'Images/Cards/ViewAll/23.png', 'Images/Cards/Details/23.png'), -- qamats
    (24, 'Images/Cards/Book/24.png', 'Images/Cards/Block/24.png', 'Images/Cards/Cursive/24.png', 'Images/Cards/Ancient/24.png', 'Images/Cards/ViewAll/24.png', 'Images/Cards/Details/24.png'), -- patahh
    (25, 'Images/Cards/Book/25.png', 'Images/Cards/Block/25.png', 'Images/Cards/Cursive/25.png', 'Images/Cards/Ancient/25.png', 'Images/Cards/ViewAll/25.png', 'Images/Cards/Details/25.png'), -- segol
    (26, 'Images/Cards/Book/26.png', 'Images/Cards/Block/26.png', 'Images/Cards/Cursive/26.png', 'Images/Cards/Ancient/26.png', 'Images/Cards/ViewAll/26.png', 'Images/Cards/Details/26.png'), -- tsere
    (27, 'Images/Cards/Book/27.png', 'Images/Cards/Block/27.png', 'Images/Cards/Cursive/27.png', 'Images/Cards/Ancient/27.png', 'Images/Cards/ViewAll/27.png', 'Images/Cards/Details/27.png'), -- shva
    (28, 'Images/Cards/Book/28.png', 'Images/Cards/Block/28.png', 'Images/Cards/Cursive/28.png', 'Images/Cards/Ancient/28.png', 'Images/Cards/ViewAll/28.png', 'Images/Cards/Details/28.png'), -- hhireq
    (29, 'Images/Cards/Book/29.png', 'Images/Cards/Block/29.png', 'Images/Cards/Cursive/29.png', 'Images/Cards/Ancient/29.png', 'Images/Cards/ViewAll/29.png', 'Images/Cards/Details/29.png'), -- hholam
    (30, 'Images/Cards/Book/30.png', 'Images/Cards/Block/30.png', 'Images/Cards/Cursive/30.png', 'Images/Cards/Ancient/30.png', 'Images/Cards/ViewAll/30.png', 'Images/Cards/Details/30.png'), -- qubbuts
    (31, 'Images/Cards/Book/31.png', 'Images/Cards/Block/31.png', 'Images/Cards/Cursive/31.png', 'Images/Cards/Ancient/31.png', 'Images/Cards/ViewAll/31.png', 'Images/Cards/Details/31.png'), -- hhataph-qamats
    (32, 'Images/Cards/Book/32.png', 'Images/Cards/Block/32.png', 'Images/Cards/Cursive/32.png', 'Images/Cards/Ancient/32.png', 'Images/Cards/ViewAll/32.png', 'Images/Cards/Details/32.png'), -- hhataph-patahh
    (33, 'Images/Cards/Book/33.png', 'Images/Cards/Block/33.png', 'Images/Cards/Cursive/33.png', 'Images/Cards/Ancient/33.png', 'Images/Cards/ViewAll/33.png', 'Images/Cards/Details/33.png'), -- hhataph-segol
    (34, 'Images/Cards/Book/34.png', 'Images/Cards/Block/34.png', 'Images/Cards/Cursive/34.png', 'Images/Cards/Ancient/34.png', 'Images/Cards/ViewAll/34.png', 'Images/Cards/Details/34.png'), -- hholom-maley
    (35, 'Images/Cards/Book/35.png', 'Images/Cards/Block/35.png', 'Images/Cards/Cursive/35.png', 'Images/Cards/Ancient/35.png', 'Images/Cards/ViewAll/35.png', 'Images/Cards/Details/35.png'), -- shurruq
    (36, 'Images/Cards/Book/36.png', 'Images/Cards/Block/36.png', 'Images/Cards/Cursive/36.png', 'Images/Cards/Ancient/36.png', 'Images/Cards/ViewAll/36.png', 'Images/Cards/Details/36.png'), -- final kaf-khaf
    (37, 'Images/Cards/Book/37.png', 'Images/Cards/Block/37.png', 'Images/Cards/Cursive/37.png', 'Images/Cards/Ancient/37.png', 'Images/Cards/ViewAll/37.png', 'Images/Cards/Details/37.png'), -- final mem
    (38, 'Images/Cards/Book/38.png', 'Images/Cards/Block/38.png', 'Images/Cards/Cursive/38.png', 'Images/Cards/Ancient/38.png', 'Images/Cards/ViewAll/38.png', 'Images/Cards/Details/38.png'), -- final nun
    (39, 'Images/Cards/Book/39.png', 'Images/Cards/Block/39.png', 'Images/Cards/Cursive/39.png', 'Images/Cards/Ancient/39.png', 'Images/Cards/ViewAll/39.png', 'Images/Cards/Details/39.png'), -- final pey-fey
    (40, 'Images/Cards/Book/40.png', 'Images/Cards/Block/40.png', 'Images/Cards/Cursive/40.png', 'Images/Cards/Ancient/40.png', 'Images/Cards/ViewAll/40.png', 'Images/Cards/Details/40.png'); -- final tsade

-- Character quiz: a letter is shown, and the choices are names.
INSERT INTO Character (Id, Question, Answer) VALUES
    (1, 'Images/Quiz/Letter/1.png', 'Images/Quiz/NameChoice/1.png'), -- aleph
    (2, 'Images/Quiz/Letter/2.png', 'Images/Quiz/NameChoice/2.png'), -- bet-vet
    (3, 'Images/Quiz/Letter/3.png', 'Images/Quiz/NameChoice/3.png'), -- gimmel
    (4, 'Images/Quiz/Letter/4.png', 'Images/Quiz/NameChoice/4.png'), -- dalet
    (5, 'Images/Quiz/Letter/5.png', 'Images/Quiz/NameChoice/5.png'), -- hey
    (6, 'Images/Quiz/Letter/6.png', 'Images/Quiz/NameChoice/6.png'), -- vav
    (7, 'Images/Quiz/Letter/7.png', 'Images/Quiz/NameChoice/7.png'), -- zayin
    (8, 'Images/Quiz/Letter/8.png', 'Images/Quiz/NameChoice/8.png'), -- chet
    (9, 'Images/Quiz/Letter/9.png', 'Images/Quiz/NameChoice/9.png'), -- tet
    (10, 'Images/Quiz/Letter/10.png', 'Images/Quiz/NameChoice/10.png'), -- yod
    (11, 'Images/Quiz/Letter/11.png', 'Images/Quiz/NameChoice/11.png'), -- kaf-khaf
    (12, 'Images/Quiz/Letter/12.png', 'Images/Quiz/NameChoice/12.png'), -- lamed
    (13, 'Images/Quiz/Letter/13.png', 'Images/Quiz/NameChoice/13.png'), -- mem
    (14, 'Images/Quiz/Letter/14.png', 'Images/Quiz/NameChoice/14.png'), -- nun
    (15, 'Images/Quiz/Letter/15.png', 'Images/Quiz/NameChoice/15.png'), -- samekh
    (16, 'Images/Quiz/Letter/16.png', 'Images/Quiz/NameChoice/16.png'), -- ayin
    (17, 'Images/Quiz/Letter/17.png', 'Images/Quiz/NameChoice/17.png'), -- pey-fey
    (18, 'Images/Quiz/Letter/18.png', 'Images/Quiz/NameChoice/18.png'), -- tsade
    (19, 'Images/Quiz/Letter/19.png', 'Images/Quiz/NameChoice/19.png'), -- qof
    (20, 'Images/Quiz/Letter/20.png', 'Images/Quiz/NameChoice/20.png'), -- resh
    (21, 'Images/Quiz/Letter/21.png', 'Images/Quiz/NameChoice/21.png'), -- shin-sin
    (22, 'Images/Quiz/Letter/22.png', 'Images/Quiz/NameChoice/22.png'), -- tav
    (23, 'Images/Quiz/Letter/23.png', 'Images/Quiz/NameChoice/23.png'), -- qamats
    (24, 'Images/Quiz/Letter/24.png', 'Images/Quiz/NameChoice/24.png'), -- patahh
    (25, 'Images/Quiz/Letter/25.png', 'Images/Quiz/NameChoice/25.png'), -- segol
    (26, 'Images/Quiz/Letter/26.png', 'Images/Quiz/NameChoice/26.png'), -- tsere
    (27, 'Images/Quiz/Letter/27.png', 'Images/Quiz/NameChoice/27.png'), -- shva
    (28, 'Images/Quiz/Letter/28.png', 'Images/Quiz/NameChoice/28.png'), -- hhireq
    (29, 'Images/Quiz/Letter/29.png', 'Images/Quiz/NameChoice/29.png'), -- hholam
    (30, 'Images/Quiz/Letter/30.png', 'Images/Quiz/NameChoice/30.png'), -- qubbuts
    (31, 'Images/Quiz/Letter/31.png', 'Images/Quiz/NameChoice/31.png'), -- hhataph-qamats
    (32, 'Images/Quiz/Letter/32.png', 'Images/Quiz/NameChoice/32.png'), -- hhataph-patahh
    (33, 'Images/Quiz/Letter/33.png', 'Images/Quiz/NameChoice/33.png'), -- hhataph-segol
    (34, 'Images/Quiz/Letter/34.png', 'Images/Quiz/NameChoice/34.png'), -- hholom-maley
    (35, 'Images/Quiz/Letter/35.png', 'Images/Quiz/NameChoice/35.png'), -- shurruq
    (36, 'Images/Quiz/Letter/36.png', 'Images/Quiz/NameChoice/36.png'), -- final kaf-khaf
    (37, 'Images/Quiz/Letter/37.png', 'Images/Quiz/NameChoice/37.png'), -- final mem
    (38, 'Images/Quiz/Letter/38.png', 'Images/Quiz/NameChoice/38.png'), -- final nun
    (39, 'Images/Quiz/Letter/39.png', 'Images/Quiz/NameChoice/39.png'), -- final pey-fey
    (40, 'Images/Quiz/Letter/40.png', 'Images/Quiz/NameChoice/40.png'); -- final tsade

-- Name quiz: a name is shown, and the choices are letters.
INSERT INTO NAME (Id, Question, Answer) VALUES
    (1, 'Images/Quiz/Name/1.png', 'Images/Quiz/LetterChoice/1.png'), -- aleph
    (2, 'Images/Quiz/Name/2.png', 'Images/Quiz/LetterChoice/2.png'), -- bet-vet
    (3, 'Images/Quiz/Name/3.png', 'Images/Quiz/LetterChoice/3.png'), -- gimmel
    (4, 'Images/Quiz/Name/4.png', 'Images/Quiz/LetterChoice/4.png'), -- dalet
    (5, 'Images/Quiz/Name/5.png', 'Images/Quiz/LetterChoice/5.png'), -- hey
    (6, 'Images/Quiz/Name/6.png', 'Images/Quiz/LetterChoice/6.png'), -- vav
    (7, 'Images/Quiz/Name/7.png', 'Images/Quiz/LetterChoice/7.png'), -- zayin
    (8, 'Images/Quiz/Name/8.png', 'Images/Quiz/LetterChoice/8.png'), -- chet
    (9, 'Images/Quiz/Name/9.png', 'Images/Quiz/LetterChoice/9.png'), -- tet
    (10, 'Images/Quiz/Name/10.png', 'Images/Quiz/LetterChoice/10.png'), -- yod
    (11, 'Images/Quiz/Name/11.png', 'Images/Quiz/LetterChoice/11.png'), -- kaf-khaf
    (12, 'Images/Quiz/Name/12.png', 'Images/Quiz/LetterChoice/12.png'), -- lamed
    (13, 'Images/Quiz/Name/13.png', 'Images/Quiz/LetterChoice/13.png'), -- mem
    (14, 'Images/Quiz/Name/14.png', 'Images/Quiz/LetterChoice/14.png'), -- nun
    (15, 'Images/Quiz/Name/15.png', 'Images/Quiz/LetterChoice/15.png'), -- samekh
    (16, 'Images/Quiz/Name/16.png', 'Images/Quiz/LetterChoice/16.png'), -- ayin
    (17, 'Images/Quiz/Name/17.png', 'Images/Quiz/LetterChoice/17.png'), -- pey-fey
    (18, 'Images/Quiz/Name/18.png', 'Images/Quiz/LetterChoice/18.png'), -- tsade
    (19, 'Images/Quiz/Name/19.png', 'Images/Quiz/LetterChoice/19.png'), -- qof
    (20, 'Images/Quiz/Name/20.png', 'Images/Quiz/LetterChoice/20.png'), -- resh
    (21, 'Images/Quiz/Name/21.png', 'Images/Quiz/LetterChoice/21.png'), -- shin-sin
    (22, 'Images/Quiz/Name/22.png', 'Images/Quiz/LetterChoice/22.png'), -- tav
    (23, 'Images/Quiz/Name/23.png', 'Images/Quiz/LetterChoice/23.png'), -- qamats
    (24, 'Images/Quiz/Name/24.png', 'Images/Quiz/LetterChoice/24.png'), -- patahh
    (25, 'Images/Quiz/Name/25.png', 'Images/Quiz/LetterChoice/25.png'), -- segol
    (26, 'Images/Quiz/Name/26.png', 'Images/Quiz/LetterChoice/26.png'), -- tsere
    (27, 'Images/Quiz/Name/27.png', 'Images/Quiz/LetterChoice/27.png'), -- shva
    (28, 'Images/Quiz/Name/28.png', 'Images/Quiz/LetterChoice/28.png'), -- hhireq
    (29, 'Images/Quiz/Name/29.png', 'Images/Quiz/LetterChoice/29.png'), -- hholam
    (30, 'Images/Quiz/Name/30.png', 'Images/Quiz/LetterChoice/30.png'), -- qubbuts
    (31, 'Images/Quiz/Name/31.png', 'Images/Quiz/LetterChoice/31.png'), -- hhataph-qamats
    (32, 'Images/Quiz/Name/32.png', 'Images/Quiz/LetterChoice/32.png'), -- hhataph-patahh
    (33, 'Images/Quiz/Name/33.png', 'Images/Quiz/LetterChoice/33.png'), -- hhataph-segol
    (34, 'Images/Quiz/Name/34.png', 'Images/Quiz/LetterChoice/34.png'), -- hholom-maley
    (35, 'Images/Quiz/Name/35.png', 'Images/Quiz/LetterChoice/35.png'), -- shurruq
    (36, 'Images/Quiz/Name/36.png', 'Images/Quiz/LetterChoice/36.png'), -- final kaf-khaf
    (37, 'Images/Quiz/Name/37.png', 'Images/Quiz/LetterChoice/37.png'), -- final mem
    (38, 'Images/Quiz/Name/38.png', 'Images/Quiz/LetterChoice/38.png'), -- final nun
    (39, 'Images/Quiz/Name/39.png', 'Images/Quiz/LetterChoice/39.png'), -- final pey-fey
    (40, 'Images/Quiz/Name/40.png', 'Images/Quiz/LetterChoice/40.png'); -- final tsade

-- Pronunciation quiz: a letter is shown, and the choices are pronunciations.
-- Thirteen cards sound like another card and are answered by that card's
-- picture (tav like tet, each final form like its base letter, and so on), so
-- their rows name the picture of the card they sound like.
INSERT INTO PRONUNCIATION (Id, Question, Answer) VALUES
    (1, 'Images/Quiz/Letter/1.png', 'Images/Quiz/PronunciationChoice/1.png'), -- aleph
    (2, 'Images/Quiz/Letter/2.png', 'Images/Quiz/PronunciationChoice/2.png'), -- bet-vet
    (3, 'Images/Quiz/Letter/3.png', 'Images/Quiz/PronunciationChoice/3.png'), -- gimmel
    (4, 'Images/Quiz/Letter/4.png', 'Images/Quiz/PronunciationChoice/4.png'), -- dalet
    (5, 'Images/Quiz/Letter/5.png', 'Images/Quiz/PronunciationChoice/5.png'), -- hey
    (6, 'Images/Quiz/Letter/6.png', 'Images/Quiz/PronunciationChoice/6.png'), -- vav
    (7, 'Images/Quiz/Letter/7.png', 'Images/Quiz/PronunciationChoice/7.png'), -- zayin
    (8, 'Images/Quiz/Letter/8.png', 'Images/Quiz/PronunciationChoice/8.png'), -- chet
    (9, 'Images/Quiz/Letter/9.png', 'Images/Quiz/PronunciationChoice/9.png'), -- tet
    (10, 'Images/Quiz/Letter/10.png', 'Images/Quiz/PronunciationChoice/10.png'), -- yod
    (11, 'Images/Quiz/Letter/11.png', 'Images/Quiz/PronunciationChoice/11.png'), -- kaf-khaf
    (12, 'Images/Quiz/Letter/12.png', 'Images/Quiz/PronunciationChoice/12.png'), -- lamed
    (13, 'Images/Quiz/Letter/13.png', 'Images/Quiz/PronunciationChoice/13.png'), -- mem
    (14, 'Images/Quiz/Letter/14.png', 'Images/Quiz/PronunciationChoice/14.png'), -- nun
    (15, 'Images/Quiz/Letter/15.png', 'Images/Quiz/PronunciationChoice/15.png'), -- samekh
    (16, 'Images/Quiz/Letter/16.png', 'Images/Quiz/PronunciationChoice/16.png'), -- ayin
    (17, 'Images/Quiz/Letter/17.png', 'Images/Quiz/PronunciationChoice/17.png'), -- pey-fey
    (18, 'Images/Quiz/Letter/18.png', 'Images/Quiz/PronunciationChoice/18.png'), -- tsade
    (19, 'Images/Quiz/Letter/19.png', 'Images/Quiz/PronunciationChoice/19.png'), -- qof
    (20, 'Images/Quiz/Letter/20.png', 'Images/Quiz/PronunciationChoice/20.png'), -- resh
    (21, 'Images/Quiz/Letter/21.png', 'Images/Quiz/PronunciationChoice/21.png'), -- shin-sin
    (22, 'Images/Quiz/Letter/22.png', 'Images/Quiz/PronunciationChoice/9.png'), -- tav, sounds like tet
    (23, 'Images/Quiz/Letter/23.png', 'Images/Quiz/PronunciationChoice/23.png'), -- qamats
    (24, 'Images/Quiz/Letter/24.png', 'Images/Quiz/PronunciationChoice/23.png'), -- patahh, sounds like qamats
    (25, 'Images/Quiz/Letter/25.png', 'Images/Quiz/PronunciationChoice/25.png'), -- segol
    (26, 'Images/Quiz/Letter/26.png', 'Images/Quiz/PronunciationChoice/26.png'), -- tsere
    (27, 'Images/Quiz/Letter/27.png', 'Images/Quiz/PronunciationChoice/1.png'), -- shva, sounds like aleph
    (28, 'Images/Quiz/Letter/28.png', 'Images/Quiz/PronunciationChoice/28.png'), -- hhireq
    (29, 'Images/Quiz/Letter/29.png', 'Images/Quiz/PronunciationChoice/29.png'), -- hholam
    (30, 'Images/Quiz/Letter/30.png', 'Images/Quiz/PronunciationChoice/30.png'), -- qubbuts
    (31, 'Images/Quiz/Letter/31.png', 'Images/Quiz/PronunciationChoice/23.png'), -- hhataph-qamats, sounds like qamats
    (32, 'Images/Quiz/Letter/32.png', 'Images/Quiz/PronunciationChoice/23.png'), -- hhataph-patahh, sounds like qamats
    (33, 'Images/Quiz/Letter/33.png', 'Images/Quiz/PronunciationChoice/25.png'), -- hhataph-segol, sounds like segol
    (34, 'Images/Quiz/Letter/34.png', 'Images/Quiz/PronunciationChoice/29.png'), -- hholom-maley, sounds like hholam
    (35, 'Images/Quiz/Letter/35.png', 'Images/Quiz/PronunciationChoice/30.png'), -- shurruq, sounds like qubbuts
    (36, 'Images/Quiz/Letter/36.png', 'Images/Quiz/PronunciationChoice/11.png'), -- final kaf-khaf, sounds like kaf-khaf
    (37, 'Images/Quiz/Letter/37.png', 'Images/Quiz/PronunciationChoice/13.png'), -- final mem, sounds like mem
    (38, 'Images/Quiz/Letter/38.png', 'Images/Quiz/PronunciationChoice/14.png'), -- final nun, sounds like nun
    (39, 'Images/Quiz/Letter/39.png', 'Images/Quiz/PronunciationChoice/17.png'), -- final pey-fey, sounds like pey-fey
    (40, 'Images/Quiz/Letter/40.png', 'Images/Quiz/PronunciationChoice/18.png'); -- final tsade, sounds like tsade

-- The Hebrew text each card shows, as the pages that name cards in words set
-- it ("ר chosen for ד"): a letter, a final form or a vowel letter as itself,
-- a vowel sign on the dotted circle that stands for its carrier. Read from the
-- shipped file only; it follows the face column of assets/cards.tsv.
CREATE TABLE Faces (
    Id   INTEGER PRIMARY KEY CHECK (Id BETWEEN 1 AND 40),
    Face TEXT NOT NULL
);

INSERT INTO Faces (Id, Face) VALUES
    (1, 'א'), -- aleph
    (2, 'ב'), -- bet-vet
    (3, 'ג'), -- gimmel
    (4, 'ד'), -- dalet
    (5, 'ה'), -- hey
    (6, 'ו'), -- vav
    (7, 'ז'), -- zayin
    (8, 'ח'), -- chet
    (9, 'ט'), -- tet
    (10, 'י'), -- yod
    (11, 'כ'), -- kaf-khaf
    (12, 'ל'), -- lamed
    (13, 'מ'), -- mem
    (14, 'נ'), -- nun
    (15, 'ס'), -- samekh
    (16, 'ע'), -- ayin
    (17, 'פ'), -- pey-fey
    (18, 'צ'), -- tsade
    (19, 'ק'), -- qof
    (20, 'ר'), -- resh
    (21, 'ש'), -- shin-sin
    (22, 'ת'), -- tav
    (23, '◌ָ'), -- qamats
    (24, '◌ַ'), -- patahh
    (25, '◌ֶ'), -- segol
    (26, '◌ֵ'), -- tsere
    (27, '◌ְ'), -- shva
    (28, '◌ִ'), -- hhireq
    (29, '◌ֹ'), -- hholam
    (30, '◌ֻ'), -- qubbuts
    (31, '◌ֳ'), -- hhataph qamats
    (32, '◌ֲ'), -- hhataph patahh
    (33, '◌ֱ'), -- hhataph segol
    (34, 'וֹ'), -- hholom maley
    (35, 'וּ'), -- shurruq
    (36, 'ך'), -- final kaf-khaf
    (37, 'ם'), -- final mem
    (38, 'ן'), -- final nun
    (39, 'ף'), -- final pey-fey
    (40, 'ץ'); -- final tsade

COMMIT;
