-- Demo data of the tree's three-level request set.

INSERT INTO TreeDemo_Country (Country_Code, Country_Name, Region) VALUES
    ('BE', 'Belgium', 'Benelux'),
    ('CI', 'Côte d''Ivoire', 'Africa'),
    ('FR', 'France', 'West'),
    ('NL', 'Netherlands', 'Benelux'),
    ('PT', 'Portugal', 'South');

INSERT INTO TreeDemo_Customer (Customer_ID, Country_Code, Customer_Name, Customer_Since, Credit_Limit) VALUES
    (11, 'BE', 'Brouwerij Van Damme', '2019-03-01', 15000.00),
    (12, 'BE', 'Antwerp Coatings', '2021-11-15', 2500.50),
    (21, 'CI', 'Abidjan Peintures', '2020-06-30', 8000.00),
    (31, 'FR', 'Peintures Dubois', '2018-01-10', 12000.00),
    (32, 'FR', 'Atelier O''Neil', '2022-09-05', 950.75),
    (33, 'FR', 'Paris Décor', '2023-02-20', 4000.00),
    (41, 'NL', 'Verf & Zo', '2017-05-12', 7600.00),
    (42, 'NL', 'Rotterdam Marine', '2024-12-21', 30000.00);

INSERT INTO TreeDemo_Request (Request_ID, Customer_ID, Request_Text, Request_Date, Quantity) VALUES
    (1101, 11, 'Colour card set', '2026-01-12', 2.00),
    (1102, 11, 'Floor coating 1 l', '2026-02-03', 1.50),
    (1201, 12, 'Primer samples', '2026-03-18', 4.00),
    (2101, 21, 'Facade paint 2.5 l', '2026-01-25', 2.50),
    (3101, 31, 'Colour card set', '2026-02-14', 1.00),
    (3102, 31, 'Wood stain kit', '2026-02-28', 3.00),
    (3103, 31, 'Varnish 0.75 l', '2026-04-02', 0.75),
    (3201, 32, 'Colour fan deck', '2026-03-07', 1.00),
    (3301, 33, 'Wall paint testers', '2026-05-11', 6.00),
    (4101, 41, 'Anti-fouling sample', '2026-01-30', 1.00),
    (4102, 41, 'Deck paint 1 l', '2026-06-16', 2.00),
    (4201, 42, 'Hull coating kit', '2026-12-21', 5.25);
