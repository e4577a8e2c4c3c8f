-- The number of customers of one country.
CREATE PROCEDURE TreeDemo_Customer_cnt @country AS
SELECT COUNT(*) AS Children
FROM TreeDemo_Customer
WHERE Country_Code = @country;
