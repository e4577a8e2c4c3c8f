-- The countries of the tree's demo set: ID, parent ID (none), name, region.
CREATE PROCEDURE TreeDemo_Country_lst AS
SELECT Country_Code, NULL AS Parent_ID, Country_Name, Region
FROM TreeDemo_Country
ORDER BY Country_Name;
