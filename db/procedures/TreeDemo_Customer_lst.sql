-- The customers of one country: ID, country, name, customer since, credit limit.
CREATE PROCEDURE TreeDemo_Customer_lst @country AS
SELECT Customer_ID, Country_Code, Customer_Name, Customer_Since, Credit_Limit
FROM TreeDemo_Customer
WHERE Country_Code = @country
ORDER BY Customer_Name;
